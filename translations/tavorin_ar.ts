<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="fr">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>قرص</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>مجلّد</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>مجلّد</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>اختصار</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>اسم مستعار</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>ملف %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
</context>
<context>
    <name>accounts::ChargeScreen</name>
    <message>
        <source>Saisie Des charges</source>
        <translation>إدخال الأعباء</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer la charge choisie</source>
        <translation>حذف العبء المختار</translation>
    </message>
    <message>
        <source>Liste des types de charge</source>
        <translation>قائمة أنواع الأعباء</translation>
    </message>
    <message>
        <source>Numero de Charger</source>
        <translation>رقم العبء</translation>
    </message>
    <message>
        <source>Nom de Charger </source>
        <translation>نوع العبء</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>Imprimer </source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Siaise Des Chargers</source>
        <translation>إدخال الأعباء</translation>
    </message>
    <message>
        <source>Statistique</source>
        <translation>إحصائيات</translation>
    </message>
    <message>
        <source>Nombre de charges : %1</source>
        <translation>عدد الأعباء : %1</translation>
    </message>
    <message>
        <source>Charges du %1 au %2</source>
        <translation>الأعباء من %1 إلى %2</translation>
    </message>
    <message>
        <source>Toutes les charges</source>
        <translation>كل الأعباء</translation>
    </message>
    <message>
        <source>Liste des charges</source>
        <translation>قائمة الأعباء</translation>
    </message>
</context>
<context>
    <name>accounts::ChargeTypesDialog</name>
    <message>
        <source>Liste Charge </source>
        <translation>قائمة أنواع الأعباء</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Nombre : %1</source>
        <translation>العدد : %1</translation>
    </message>
    <message>
        <source>Aucun type de charge n&apos;est choisi.</source>
        <translation>لم يتم اختيار أي نوع من الأعباء.</translation>
    </message>
</context>
<context>
    <name>accounts::Charges</name>
    <message>
        <source>Numero Charger</source>
        <translation>رقم العبء</translation>
    </message>
    <message>
        <source>Nom Charger</source>
        <translation>نوع العبء</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Date de Charge</source>
        <translation>تاريخ العبء</translation>
    </message>
    <message>
        <source>Nom de Charger</source>
        <translation>نوع العبء</translation>
    </message>
    <message>
        <source>Monant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Charger</source>
        <translation>نوع العبء</translation>
    </message>
    <message>
        <source>Charger </source>
        <translation>نوع العبء</translation>
    </message>
    <message>
        <source>« %1 » est obligatoire.</source>
        <translation>« %1 » إلزامي.</translation>
    </message>
    <message>
        <source>« %1 » ne peut pas être négatif.</source>
        <translation>« %1 » لا يمكن أن يكون سالبا.</translation>
    </message>
    <message>
        <source>Le type de charge « %1 » est déjà dans la liste.</source>
        <translation>نوع العبء « %1 » موجود في القائمة.</translation>
    </message>
    <message>
        <source>Voulez vous supprimer de charge</source>
        <translation>هل تريد حذف العبء؟</translation>
    </message>
    <message>
        <source>Aucune charge n&apos;est choisie : choisissez dans la liste la charge à modifier.</source>
        <translation>لم يتم اختيار أي عبء : اختر من القائمة العبء المراد تعديله.</translation>
    </message>
    <message>
        <source>Aucune charge n&apos;est choisie : choisissez dans la liste la charge à supprimer.</source>
        <translation>لم يتم اختيار أي عبء : اختر من القائمة العبء المراد حذفه.</translation>
    </message>
    <message>
        <source>Saisissez deux dates valides « Du » et « Au » pour filtrer les charges. La liste n&apos;a pas changé.</source>
        <translation>أدخل تاريخين صحيحين « من » و« إلى » لتصفية الأعباء. لم تتغير القائمة.</translation>
    </message>
    <message>
        <source>La date « Du » est après la date « Au ». La liste n&apos;a pas changé.</source>
        <translation>تاريخ « من » بعد تاريخ « إلى ». لم تتغير القائمة.</translation>
    </message>
    <message>
        <source>Voulez vous supprimer le type de charge « %1 » ?</source>
        <translation>هل تريد حذف نوع العبء « %1 »؟</translation>
    </message>
</context>
<context>
    <name>accounts::Statistics</name>
    <message>
        <source>Les statistiques n&apos;ont pas pu être calculées : %1</source>
        <translation>تعذّر حساب الإحصائيات: %1</translation>
    </message>
</context>
<context>
    <name>accounts::StatisticsScreen</name>
    <message>
        <source>Statistqiue</source>
        <translation>الإحصائيات</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>الإحصائيات</translation>
    </message>
    <message>
        <source>Clients  Parteculiers :</source>
        <translation>الزبائن الخواص:</translation>
    </message>
    <message>
        <source>Nombre de Clients :</source>
        <translation>عدد الزبائن:</translation>
    </message>
    <message>
        <source>Nombre de contrats ( Parteculiers ) :</source>
        <translation>عدد العقود (الخواص):</translation>
    </message>
    <message>
        <source>Caisse totale  contrat parteculier :</source>
        <translation>مجموع صندوق عقود الخواص:</translation>
    </message>
    <message>
        <source>Entreprises :</source>
        <translation>المؤسسات:</translation>
    </message>
    <message>
        <source>Nombre d&apos;entreprisess :</source>
        <translation>عدد المؤسسات:</translation>
    </message>
    <message>
        <source>Nombre de contrats ( Entreprises ) :</source>
        <translation>عدد العقود (المؤسسات):</translation>
    </message>
    <message>
        <source>Caisse totale  contrat entreprise :</source>
        <translation>مجموع صندوق عقود المؤسسات:</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>المجموع:</translation>
    </message>
    <message>
        <source>Total clients :</source>
        <translation>مجموع الزبائن:</translation>
    </message>
    <message>
        <source>Total contrats :</source>
        <translation>مجموع العقود:</translation>
    </message>
    <message>
        <source>Total caisse :</source>
        <translation>مجموع الصندوق:</translation>
    </message>
    <message>
        <source>Véhicules :</source>
        <translation>المركبات:</translation>
    </message>
    <message>
        <source>Nombre des véhicules Actuel :</source>
        <translation>عدد المركبات الحالية:</translation>
    </message>
    <message>
        <source>Nombre des véhicules total :</source>
        <translation>العدد الإجمالي للمركبات:</translation>
    </message>
    <message>
        <source>Consommation totale :</source>
        <translation>مجموع المصاريف:</translation>
    </message>
    <message>
        <source>Véhicule :</source>
        <translation>المركبة:</translation>
    </message>
    <message>
        <source>Chaine :</source>
        <translation>السلسلة:</translation>
    </message>
    <message>
        <source>kilométrage actuel :</source>
        <translation>المسافة الحالية (كم):</translation>
    </message>
    <message>
        <source>Prochaine kilométrage :</source>
        <translation>المسافة القادمة (كم):</translation>
    </message>
    <message>
        <source>Vidange :</source>
        <translation>تغيير الزيت:</translation>
    </message>
    <message>
        <source>Les douze derniers mois</source>
        <translation>الأشهر الاثنا عشر الأخيرة</translation>
    </message>
    <message>
        <source>Contrats particuliers</source>
        <translation>عقود الخواص</translation>
    </message>
    <message>
        <source>Contrats entreprises</source>
        <translation>عقود المؤسسات</translation>
    </message>
    <message>
        <source>Consommations</source>
        <translation>مصاريف المركبات</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>الأعباء</translation>
    </message>
    <message>
        <source>Les douze derniers mois : %1 – %2</source>
        <translation>الأشهر الاثنا عشر الأخيرة: %1 – %2</translation>
    </message>
    <message>
        <source>DA</source>
        <translation>دج</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceDetail</name>
    <message>
        <source>Détail de Facture</source>
        <translation>تفاصيل الفاتورة</translation>
    </message>
    <message>
        <source>Numero  Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date  Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>المدين</translation>
    </message>
    <message>
        <source>Montant : %1</source>
        <translation>المبلغ : %1</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceLinesModel</name>
    <message>
        <source>N° véhicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Quantité</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Prix unitaire</source>
        <translation>السعر الوحدوي</translation>
    </message>
    <message>
        <source>Nbre des jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceList</name>
    <message>
        <source>Code Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceScreen</name>
    <message>
        <source>Saiise Facture</source>
        <translation>إدخال الفاتورة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Nbr : %1    Montant : %2</source>
        <translation>العدد : %1    المبلغ : %2</translation>
    </message>
    <message>
        <source>Numero  Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date  Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>المدين</translation>
    </message>
    <message>
        <source>Ajouter une ligne</source>
        <translation>إضافة سطر</translation>
    </message>
    <message>
        <source>Supprimer la ligne</source>
        <translation>حذف السطر</translation>
    </message>
    <message>
        <source>Liste des Factures</source>
        <translation>قائمة الفواتير</translation>
    </message>
    <message>
        <source>Saisise  Facture</source>
        <translation>إدخال فاتورة</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer la ligne %1 ?</source>
        <translation>هل تريد حذف السطر %1 ؟</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Facture avec TVA</source>
        <translation>فاتورة مع الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Facture sans TVA</source>
        <translation>فاتورة بدون الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Montant : %1</source>
        <translation>المبلغ : %1</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>La facture N° %1 du %2 existe déjà. Voulez-vous lui ajouter ces lignes ?</source>
        <translation>الفاتورة رقم %1 بتاريخ %2 موجودة من قبل. هل تريد إضافة هذه الأسطر إليها ؟</translation>
    </message>
    <message>
        <source>La facture doit être enregistrée avant d&apos;être imprimée. L&apos;enregistrer maintenant ?</source>
        <translation>يجب حفظ الفاتورة قبل طباعتها. هل تريد حفظها الآن ؟</translation>
    </message>
    <message>
        <source>Aucune facture n&apos;est choisie pour l&apos;impression.</source>
        <translation>لم يتم اختيار أي فاتورة للطباعة.</translation>
    </message>
    <message>
        <source>Facture %1</source>
        <translation>فاتورة %1</translation>
    </message>
    <message>
        <source>Aucune facture n&apos;est choisie pour la suppression.</source>
        <translation>لم يتم اختيار أي فاتورة للحذف.</translation>
    </message>
    <message>
        <source>Attention </source>
        <translation>تنبيه</translation>
    </message>
</context>
<context>
    <name>billing::Invoices</name>
    <message>
        <source>La facture n&apos;a aucune ligne.</source>
        <translation>لا تحتوي الفاتورة على أي سطر.</translation>
    </message>
    <message>
        <source>Ligne %1 : aucun véhicule n&apos;est choisi.</source>
        <translation>السطر %1 : لم يتم اختيار أي سيارة.</translation>
    </message>
    <message>
        <source>Ligne %1 : la quantité, le prix unitaire et le nombre de jours ne peuvent être négatifs.</source>
        <translation>السطر %1 : لا يمكن أن تكون الكمية أو السعر الوحدوي أو عدد الأيام سالبة.</translation>
    </message>
    <message>
        <source>Ligne %1 : la quantité et le nombre de jours ne dépassent pas %2.</source>
        <translation>السطر %1 : لا تتجاوز الكمية وعدد الأيام %2.</translation>
    </message>
    <message>
        <source>Ligne %1 : le prix unitaire se compte en dinars entiers, sans centimes.</source>
        <translation>السطر %1 : يُحسب السعر الوحدوي بالدينار الكامل، دون سنتيمات.</translation>
    </message>
    <message>
        <source>La facture N° %1 du %2 n&apos;existe pas.</source>
        <translation>الفاتورة رقم %1 بتاريخ %2 غير موجودة.</translation>
    </message>
    <message>
        <source>Le code %1 de cette facture n&apos;est ni celui d&apos;un client ni celui d&apos;une entreprise : la facture ne peut être imprimée.</source>
        <translation>الرمز %1 لهذه الفاتورة ليس رمز زبون ولا رمز مؤسسة : لا يمكن طباعة الفاتورة.</translation>
    </message>
    <message>
        <source>Saiise le Némero Facture et Date Facture et Doir</source>
        <translation>أدخل رقم الفاتورة وتاريخ الفاتورة والزبون</translation>
    </message>
    <message>
        <source>Le numéro de facture s&apos;écrit NN/NNNN, par exemple 26/0042.</source>
        <translation>يُكتب رقم الفاتورة على الشكل NN/NNNN، مثلا 26/0042.</translation>
    </message>
    <message>
        <source>La facture N° %1 du %2 existe déjà.</source>
        <translation>الفاتورة رقم %1 بتاريخ %2 موجودة من قبل.</translation>
    </message>
    <message>
        <source>Voulez vous cette supprimer facture</source>
        <translation>هل تريد حذف هذه الفاتورة؟</translation>
    </message>
</context>
<context>
    <name>billing::PriceList</name>
    <message>
        <source>Jour 24h</source>
        <translation>يوم 24 ساعة</translation>
    </message>
    <message>
        <source>Semaine</source>
        <translation>أسبوع</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>شهر</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>سنة</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>Libellé vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>« %1 » ne peut pas être négatif.</source>
        <translation>« %1 » لا يمكن أن يكون سالبا.</translation>
    </message>
    <message>
        <source>« %1 » : %2 au plus.</source>
        <translation>« %1 »: %2 على الأكثر.</translation>
    </message>
</context>
<context>
    <name>billing::PriceListScreen</name>
    <message>
        <source>Tarif</source>
        <translation>التسعيرة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Impression de Tarif</source>
        <translation>طباعة التسعيرة</translation>
    </message>
    <message>
        <source>Tarification</source>
        <translation>التسعير</translation>
    </message>
    <message>
        <source>Les tarifs modifiés n&apos;ont pas été enregistrés. Quitter quand même ?</source>
        <translation>لم تُسجَّل الأسعار المعدَّلة. هل تريد الخروج رغم ذلك؟</translation>
    </message>
</context>
<context>
    <name>billing::Proforma</name>
    <message>
        <source>La quantité et le nombre de jours vont de 0 à %1.</source>
        <translation>الكمية وعدد الأيام من 0 إلى %1.</translation>
    </message>
    <message>
        <source>Le prix unitaire va de 0.00 à %1.</source>
        <translation>سعر الوحدة من 0.00 إلى %1.</translation>
    </message>
    <message>
        <source>Le prix unitaire se compte en dinars entiers, sans centimes.</source>
        <translation>يُحسب سعر الوحدة بالدينار الكامل، دون سنتيمات.</translation>
    </message>
    <message>
        <source>Voulez-vous effacer cette facture proforma : l&apos;entreprise, l&apos;adresse et toutes les lignes ?</source>
        <translation>هل تريد مسح هذه الفاتورة الشكلية: المؤسسة والعنوان وجميع الأسطر؟</translation>
    </message>
    <message>
        <source>La ligne %1 n&apos;a pas de véhicule : elle ne sera pas imprimée.</source>
        <translation>السطر %1 بدون سيارة: لن يُطبع.</translation>
    </message>
    <message>
        <source>Les lignes %1 n&apos;ont pas de véhicule : elles ne seront pas imprimées.</source>
        <translation>الأسطر %1 بدون سيارة: لن تُطبع.</translation>
    </message>
</context>
<context>
    <name>billing::ProformaScreen</name>
    <message>
        <source>Facture proforma</source>
        <translation>فاتورة شكلية</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Facture avec TVA</source>
        <translation>فاتورة مع الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Facture sans TVA</source>
        <translation>فاتورة بدون الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Creation Facture proformat</source>
        <translation>إنشاء فاتورة شكلية</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>اضغط هنا من  أجل  مسح الفاتورة</source>
        <translation>اضغط هنا من  أجل  مسح الفاتورة</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Montant : %1</source>
        <translation>المبلغ : %1</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer la ligne %1 ?</source>
        <translation>هل تريد حذف السطر %1 ؟</translation>
    </message>
</context>
<context>
    <name>contracts::ContractLists</name>
    <message>
        <source>La liste des contrats n&apos;a pas pu être lue : %1</source>
        <translation>تعذرت قراءة قائمة العقود : %1</translation>
    </message>
    <message>
        <source>Aucan de donnee de rechercher </source>
        <translation>لا توجد معطيات للبحث</translation>
    </message>
    <message>
        <source>Choixz date rechercher </source>
        <translation>اختر تاريخ البحث</translation>
    </message>
    <message>
        <source> Message errore</source>
        <translation>رسالة خطأ</translation>
    </message>
    <message>
        <source>La date « Du » est postérieure à la date « Au ».</source>
        <translation>تاريخ «من» لاحق لتاريخ «إلى».</translation>
    </message>
</context>
<context>
    <name>contracts::ContractListsDialog</name>
    <message>
        <source>Véhicule statistiqes</source>
        <translation>إحصائيات السيارات</translation>
    </message>
    <message>
        <source>Tous les véhicules</source>
        <translation>كل السيارات</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Véhicule </source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Imprimer </source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>« %1 » : %2 n&apos;est pas une date valide (jj/mm/aaaa).</source>
        <translation>« %1 » : %2 ليس تاريخًا صحيحًا (يوم/شهر/سنة).</translation>
    </message>
    <message>
        <source>Liste des contrats</source>
        <translation>قائمة العقود</translation>
    </message>
</context>
<context>
    <name>contracts::ContractSearch</name>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de Jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>N° Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° Vehicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>N° Entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Date fin location</source>
        <translation>تاريخ نهاية الكراء</translation>
    </message>
    <message>
        <source>Date début location</source>
        <translation>تاريخ بداية الكراء</translation>
    </message>
    <message>
        <source>Nbr de jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Information Client</source>
        <translation>معلومات الزبون</translation>
    </message>
    <message>
        <source>N° Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Libellé vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Montant Location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>Jour départ</source>
        <translation>يوم الانطلاق</translation>
    </message>
    <message>
        <source>Heure départ</source>
        <translation>ساعة الانطلاق</translation>
    </message>
    <message>
        <source>Lieu départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Jour d&apos;arrivée</source>
        <translation>يوم الوصول</translation>
    </message>
    <message>
        <source>Heure d&apos;arrivée</source>
        <translation>ساعة الوصول</translation>
    </message>
    <message>
        <source>Lieu d&apos;arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Information Chauffeur</source>
        <translation>معلومات السائق</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date delivré par</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Montant total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Libelle vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>lieu d&apos;arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Nom Chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prénom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Montant Total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
</context>
<context>
    <name>contracts::ContractSearchScreen</name>
    <message>
        <source>Recherche Contrat de Clients</source>
        <translation>البحث في عقود الزبائن</translation>
    </message>
    <message>
        <source>Recherche Contrat Entreprise</source>
        <translation>البحث في عقود المؤسسات</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Contrat d&apos;exploitation</source>
        <translation>عقد جديد لنفس الزبون</translation>
    </message>
    <message>
        <source>Modifier Contrat</source>
        <translation>تعديل العقد</translation>
    </message>
    <message>
        <source>Modifier Contrat ( Fr )</source>
        <translation>تعديل نموذج العقد ( فرنسي )</translation>
    </message>
    <message>
        <source>Modifier Contrat ( Ar )</source>
        <translation>تعديل نموذج العقد ( عربي )</translation>
    </message>
    <message>
        <source>Liste des Contrats Clients</source>
        <translation>قائمة عقود الزبائن</translation>
    </message>
    <message>
        <source>Liste des Contrats d&apos;Entreprises</source>
        <translation>قائمة عقود المؤسسات</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Nbr :  %1</source>
        <translation>العدد : %1</translation>
    </message>
    <message>
        <source>Nbr  : %1</source>
        <translation>العدد : %1</translation>
    </message>
    <message>
        <source>Non enregistré un contrat pour l&apos;exploitation de ses informations</source>
        <translation>لا يوجد عقد محفوظ لاستعمال معلوماته</translation>
    </message>
    <message>
        <source>N&apos;a pas d&apos;un contrat enregistré des informations afin de changer</source>
        <translation>لا يوجد عقد محفوظ لتعديله</translation>
    </message>
    <message>
        <source>Na pas dun contrat enregistré des informations afin de changer</source>
        <translation>لا يوجد عقد محفوظ لتعديله</translation>
    </message>
    <message>
        <source>Il n&apos;existe pas de contrat pour l&apos;impression</source>
        <translation>لا يوجد عقد للطباعة</translation>
    </message>
    <message>
        <source>Pas de enregistrement pour la suppression</source>
        <translation>لا يوجد تسجيل للحذف</translation>
    </message>
    <message>
        <source>Il n&apos;ya pas d&apos;enregistrement pour la suppression</source>
        <translation>لا يوجد تسجيل للحذف</translation>
    </message>
    <message>
        <source>Voulez vous cette supprimer contrat</source>
        <translation>هل تريد حذف هذا العقد؟</translation>
    </message>
    <message>
        <source>Contrat %1</source>
        <translation>العقد %1</translation>
    </message>
</context>
<context>
    <name>contracts::ContractSheet</name>
    <message>
        <source>Contrat Entreprise</source>
        <translation>عقد مؤسسة</translation>
    </message>
    <message>
        <source>Contrat partéculier</source>
        <translation>عقد خاص</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Chauffeur</source>
        <translation>السائق</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom client</source>
        <translation>لقب الزبون</translation>
    </message>
    <message>
        <source>Prénom client</source>
        <translation>اسم الزبون</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>Nouveau </source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>N° Chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>N° chaufeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Nom Chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prénom Chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Publié par</source>
        <translation>صادرة عن</translation>
    </message>
    <message>
        <source>N° tel</source>
        <translation>رقم الهاتف</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>date de permis</source>
        <translation>تاريخ الرخصة</translation>
    </message>
    <message>
        <source>delivré par</source>
        <translation>صادرة عن</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>الانطلاق</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>العودة</translation>
    </message>
    <message>
        <source>Arrivee</source>
        <translation>الوصول</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Montant </source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Observation sur vehicule</source>
        <translation>ملاحظات على السيارة</translation>
    </message>
    <message>
        <source>Contrat %1</source>
        <translation>العقد %1</translation>
    </message>
</context>
<context>
    <name>contracts::Contracts</name>
    <message>
        <source>Immatricule</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Date Contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Heure départ</source>
        <translation>ساعة الانطلاق</translation>
    </message>
    <message>
        <source>Lieu départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de  Jour(s)</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Date retour</source>
        <translation>تاريخ العودة</translation>
    </message>
    <message>
        <source>Heure retour </source>
        <translation>ساعة العودة</translation>
    </message>
    <message>
        <source>Heure retour</source>
        <translation>ساعة العودة</translation>
    </message>
    <message>
        <source>Déstination</source>
        <translation>الوجهة</translation>
    </message>
    <message>
        <source>Montant de location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>Montant Total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Kilométrage demarage</source>
        <translation>عداد الكيلومترات عند الانطلاق</translation>
    </message>
    <message>
        <source>N° Chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>N° chaufeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Observation sur vehicule</source>
        <translation>ملاحظات على السيارة</translation>
    </message>
    <message>
        <source>Kilométrage d&apos;arrivée</source>
        <translation>عداد الكيلومترات عند الوصول</translation>
    </message>
    <message>
        <source>Carburant</source>
        <translation>الوقود</translation>
    </message>
    <message>
        <source>Montant de retard</source>
        <translation>مبلغ التأخير</translation>
    </message>
    <message>
        <source>Le numéro du contrat n&apos;a pas pu être proposé : %1</source>
        <translation>تعذر اقتراح رقم العقد: %1</translation>
    </message>
    <message>
        <source>Les numéros de contrat sont épuisés : la suite s&apos;arrête à %1.</source>
        <translation>نفدت أرقام العقود: التسلسل يتوقف عند %1.</translation>
    </message>
    <message>
        <source>Choisissez le véhicule à louer.</source>
        <translation>اختر السيارة المراد كراؤها.</translation>
    </message>
    <message>
        <source>Donnez la date de début de la location.</source>
        <translation>أدخل تاريخ بداية الكراء.</translation>
    </message>
    <message>
        <source>Donnez la date de fin de la location.</source>
        <translation>أدخل تاريخ نهاية الكراء.</translation>
    </message>
    <message>
        <source>Le numéro de contrat s&apos;écrit AA/NNNNN, par exemple 24/00042.</source>
        <translation>يكتب رقم العقد على الشكل AA/NNNNN، مثلا 24/00042.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 existe déjà.</source>
        <translation>العقد رقم %1 موجود مسبقا.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n&apos;est plus disponible.</source>
        <translation>السيارة %1 لم تعد متاحة.</translation>
    </message>
    <message>
        <source>« %1 » : %2 n&apos;est pas une heure (hh:mm).</source>
        <translation>« %1 »: %2 ليست ساعة صحيحة (hh:mm).</translation>
    </message>
    <message>
        <source>Le montant de location ne peut pas être négatif.</source>
        <translation>لا يمكن أن يكون مبلغ الكراء سالبا.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 existe déjà : un autre contrat a pris ce numéro.</source>
        <translation>العقد رقم %1 موجود مسبقا: عقد آخر أخذ هذا الرقم.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n&apos;est plus disponible : un autre contrat l&apos;a loué entre-temps.</source>
        <translation>السيارة %1 لم تعد متاحة: تم كراؤها في عقد آخر في الأثناء.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 n&apos;existe plus.</source>
        <translation>العقد رقم %1 لم يعد موجودا.</translation>
    </message>
    <message>
        <source>Il ya une erreur dans la date de reservation</source>
        <translation>يوجد خطأ في تاريخ الحجز</translation>
    </message>
    <message>
        <source>Vous devez réserver contrat avant d&apos;imprimer</source>
        <translation>يجب حفظ العقد قبل الطباعة</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des données </source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voules vous enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Saiser le Kilométrage Arriver......</source>
        <translation>أدخل عداد الكيلومترات عند الوصول......</translation>
    </message>
    <message>
        <source>Kilométrage arrivé &lt; Kilométrage Demarage</source>
        <translation>عداد الوصول &lt; عداد الانطلاق</translation>
    </message>
    <message>
        <source>Le contrat %1 porte le dernier numéro de la suite : le plus petit numéro libre est proposé à sa place. Vérifiez ce contrat s&apos;il a été numéroté par erreur.</source>
        <translation>العقد %1 يحمل آخر رقم في التسلسل: يُقترح بدلًا من ذلك أصغر رقم متاح. تحقّق من هذا العقد إن كان قد رُقِّم عن طريق الخطأ.</translation>
    </message>
    <message>
        <source>Le montant total de ce contrat est 0,00. Voulez-vous l&apos;enregistrer quand même ?</source>
        <translation>المبلغ الإجمالي لهذا العقد 0,00. هل تريد حفظه رغم ذلك؟</translation>
    </message>
</context>
<context>
    <name>contracts::OpeningDialog</name>
    <message>
        <source>N° nouveau contrat entreprise</source>
        <translation>رقم عقد مؤسسة جديد</translation>
    </message>
    <message>
        <source>N° nouveau contrat</source>
        <translation>رقم عقد جديد</translation>
    </message>
    <message>
        <source>Nouveau Contrat Entreprise</source>
        <translation>عقد مؤسسة جديد</translation>
    </message>
    <message>
        <source>Nouveau Contrat du client</source>
        <translation>عقد زبون جديد</translation>
    </message>
    <message>
        <source>N° Sociale</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>N° Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prenom </source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>N° Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Vehicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Début location</source>
        <translation>بداية الكراء</translation>
    </message>
    <message>
        <source>Nbr des Jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Fin location</source>
        <translation>نهاية الكراء</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>%1 — réservé le %2</source>
        <translation>%1 — محجوزة يوم %2</translation>
    </message>
</context>
<context>
    <name>contracts::PlanningBoard</name>
    <message>
        <source>Réservation</source>
        <translation>حجز</translation>
    </message>
    <message>
        <source>Contrat N° %1</source>
        <translation>العقد رقم %1</translation>
    </message>
    <message>
        <source>Contrat entreprise N° %1</source>
        <translation>عقد المؤسسة رقم %1</translation>
    </message>
    <message>
        <source>rendu</source>
        <translation>مُرجَعة</translation>
    </message>
    <message>
        <source>en retard</source>
        <translation>متأخرة</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>جارية</translation>
    </message>
</context>
<context>
    <name>contracts::PlanningScreen</name>
    <message>
        <source>Planning</source>
        <translation>التخطيط</translation>
    </message>
    <message>
        <source>Semaine précédente</source>
        <translation>الأسبوع السابق</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Semaine suivante</source>
        <translation>الأسبوع التالي</translation>
    </message>
    <message>
        <source>%1 semaines</source>
        <translation>%1 أسابيع</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>Tous les véhicules</source>
        <translation>كل السيارات</translation>
    </message>
    <message>
        <source>Libres le</source>
        <translation>متوفرة يوم</translation>
    </message>
    <message>
        <source>Sortis le</source>
        <translation>مؤجرة يوم</translation>
    </message>
    <message>
        <source>Nouvelle réservation</source>
        <translation>حجز جديد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>du %1 au %2</source>
        <translation>من %1 إلى %2</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
</context>
<context>
    <name>contracts::PrintButton</name>
    <message>
        <source>Contrat</source>
        <translation>العقد</translation>
    </message>
    <message>
        <source>Contrat sans Chauffeur</source>
        <translation>عقد بدون سائق</translation>
    </message>
    <message>
        <source>Contrat avec Chauffeur</source>
        <translation>عقد مع سائق</translation>
    </message>
</context>
<context>
    <name>contracts::ReservationDialog</name>
    <message>
        <source>Réservation</source>
        <translation>حجز</translation>
    </message>
    <message>
        <source>Nouvelle réservation</source>
        <translation>حجز جديد</translation>
    </message>
    <message>
        <source>P\0001 ou S\0001</source>
        <translation>P\0001 أو S\0001</translation>
    </message>
    <message>
        <source>N° client ou entreprise</source>
        <translation>رقم الزبون أو المؤسسة</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Départ le</source>
        <translation>الانطلاق يوم</translation>
    </message>
    <message>
        <source>Retour le</source>
        <translation>العودة يوم</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Annuler la réservation</source>
        <translation>إلغاء الحجز</translation>
    </message>
    <message>
        <source>Contrat</source>
        <translation>عقد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
</context>
<context>
    <name>contracts::Reservations</name>
    <message>
        <source>Le véhicule %1 est déjà réservé du %2 au %3 par %4.</source>
        <translation>السيارة %1 محجوزة من %2 إلى %3 باسم %4.</translation>
    </message>
    <message>
        <source>Le véhicule %1 est loué du %2 au %3 : contrat N° %4 de %5.</source>
        <translation>السيارة %1 مؤجرة من %2 إلى %3: العقد رقم %4 لـ %5.</translation>
    </message>
    <message>
        <source>Le véhicule %1 est loué du %2 au %3 : contrat entreprise N° %4 de %5.</source>
        <translation>السيارة %1 مؤجرة من %2 إلى %3: عقد المؤسسة رقم %4 لـ %5.</translation>
    </message>
    <message>
        <source>Choisissez le véhicule à réserver.</source>
        <translation>اختر السيارة المراد حجزها.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n&apos;existe pas.</source>
        <translation>السيارة %1 غير موجودة.</translation>
    </message>
    <message>
        <source>L&apos;immatricule %1 a plus de %2 caractères : ce véhicule ne peut pas être réservé.</source>
        <translation>رقم التسجيل %1 يتجاوز %2 حرفا: لا يمكن حجز هذه السيارة.</translation>
    </message>
    <message>
        <source>Choisissez le client ou l&apos;entreprise.</source>
        <translation>اختر الزبون أو المؤسسة.</translation>
    </message>
    <message>
        <source>Aucun client ni entreprise ne porte le N° %1.</source>
        <translation>لا يوجد زبون ولا مؤسسة بالرقم %1.</translation>
    </message>
    <message>
        <source>Donnez le premier jour de la réservation.</source>
        <translation>أدخل أول يوم للحجز.</translation>
    </message>
    <message>
        <source>Donnez le dernier jour de la réservation.</source>
        <translation>أدخل آخر يوم للحجز.</translation>
    </message>
    <message>
        <source>Cette réservation n&apos;existe plus.</source>
        <translation>هذا الحجز لم يعد موجودا.</translation>
    </message>
    <message>
        <source>Annuler la réservation du véhicule %1 du %2 au %3 ?</source>
        <translation>إلغاء حجز السيارة %1 من %2 إلى %3؟</translation>
    </message>
    <message>
        <source>La note d&apos;une réservation compte au plus %1 caractères.</source>
        <translation>لا تتجاوز ملاحظة الحجز %1 حرفًا.</translation>
    </message>
</context>
<context>
    <name>contracts::ReturnDialog</name>
    <message>
        <source>Kilométrage arrivé</source>
        <translation>عداد الكيلومترات عند الوصول</translation>
    </message>
    <message>
        <source>Kilométrage arrivé Conrrat Socite</source>
        <translation>عداد الكيلومترات عند الوصول - عقد مؤسسة</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Numéro Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Kilométrage de démarage</source>
        <translation>عداد الكيلومترات عند الانطلاق</translation>
    </message>
    <message>
        <source>Kilométrage d&apos;arrivé</source>
        <translation>عداد الكيلومترات عند الوصول</translation>
    </message>
    <message>
        <source>déférence</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Volume de Gazoil</source>
        <translation>كمية الوقود</translation>
    </message>
    <message>
        <source>Montant Retard</source>
        <translation>مبلغ التأخير</translation>
    </message>
</context>
<context>
    <name>customers::Agency</name>
    <message>
        <source>Nom d&apos;agence</source>
        <translation>اسم الوكالة</translation>
    </message>
    <message>
        <source>Suite nom d&apos;agnce</source>
        <translation>تتمة اسم الوكالة</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° identification fiscale</source>
        <translation>رقم التعريف الجبائي</translation>
    </message>
    <message>
        <source>N° RC</source>
        <translation>رقم السجل التجاري</translation>
    </message>
    <message>
        <source>N° Id Statistique</source>
        <translation>رقم التعريف الإحصائي</translation>
    </message>
    <message>
        <source>Wilaya</source>
        <translation>الولاية</translation>
    </message>
    <message>
        <source>Code activite</source>
        <translation>رمز النشاط</translation>
    </message>
    <message>
        <source>Libellé d&apos;activité</source>
        <translation>تسمية النشاط</translation>
    </message>
    <message>
        <source>N° article activite</source>
        <translation>رقم مادة النشاط</translation>
    </message>
    <message>
        <source>Agence</source>
        <translation>الوكالة البنكية</translation>
    </message>
    <message>
        <source>N° Compte</source>
        <translation>رقم الحساب</translation>
    </message>
    <message>
        <source>Tél Fix</source>
        <translation>الهاتف الثابت</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>الفاكس</translation>
    </message>
    <message>
        <source>Mobile1</source>
        <translation>النقال 1</translation>
    </message>
    <message>
        <source>Mobile2</source>
        <translation>النقال 2</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>الشعار</translation>
    </message>
    <message>
        <source>Changements ont été enregistrés</source>
        <translation>تم حفظ التغييرات</translation>
    </message>
    <message>
        <source>Orthographe des montants</source>
        <translation>كتابة المبالغ بالحروف الفرنسية</translation>
    </message>
    <message>
        <source>Comme jusqu&apos;ici (DEUX MILLES)</source>
        <translation>كما كُتبت حتى الآن (DEUX MILLES)</translation>
    </message>
    <message>
        <source>Orthographe standard (DEUX MILLE)</source>
        <translation>الإملاء الفرنسي المعياري (DEUX MILLE)</translation>
    </message>
    <message>
        <source>Ancienneté minimale du permis (années)</source>
        <translation>الأقدمية الدنيا لرخصة السياقة (سنوات)</translation>
    </message>
    <message>
        <source>Âge minimal du conducteur (années)</source>
        <translation>السن الأدنى للسائق (سنوات)</translation>
    </message>
    <message>
        <source>« %1 » : de 0 à %2 ans.</source>
        <translation>«%1»: من 0 إلى %2 سنة.</translation>
    </message>
</context>
<context>
    <name>customers::AgencyScreen</name>
    <message>
        <source>Information d&apos;agence </source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Information d&apos;Agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Charger Logo</source>
        <translation>تحميل الشعار</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>voir</source>
        <translation>معاينة</translation>
    </message>
</context>
<context>
    <name>customers::Clients</name>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Prénom père</source>
        <translation>اسم الأب</translation>
    </message>
    <message>
        <source>Nom/prenom mère</source>
        <translation>لقب واسم الأم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Fonction</source>
        <translation>المهنة</translation>
    </message>
    <message>
        <source>Téléphone fix</source>
        <translation>الهاتف الثابت</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>الهاتف النقال</translation>
    </message>
    <message>
        <source>Mobile 1</source>
        <translation>الهاتف النقال 1</translation>
    </message>
    <message>
        <source>Mobile 2</source>
        <translation>الهاتف النقال 2</translation>
    </message>
    <message>
        <source>N° permis de conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>delivré par</source>
        <translation>صادرة عن</translation>
    </message>
    <message>
        <source>Type de permis</source>
        <translation>صنف الرخصة</translation>
    </message>
    <message>
        <source>N° carte d&apos;identité</source>
        <translation>رقم بطاقة التعريف</translation>
    </message>
    <message>
        <source>N° passeport</source>
        <translation>رقم جواز السفر</translation>
    </message>
    <message>
        <source>Plus aucun numéro de client libre : les numéros s&apos;arrêtent à P\9999.</source>
        <translation>لم يبق أي رقم زبون متاح: الأرقام تتوقف عند P\9999.</translation>
    </message>
    <message>
        <source>Le numéro %1 est déjà celui d&apos;un autre client.</source>
        <translation>الرقم %1 مستعمل من طرف زبون آخر.</translation>
    </message>
    <message>
        <source>Ce client n&apos;existe plus.</source>
        <translation>هذا الزبون لم يعد موجودا.</translation>
    </message>
    <message>
        <source>Voulez vous Enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer des données</source>
        <translation> هل تريد حذف البيانات؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer contrat</source>
        <translation> هل تريد حذف العقد؟</translation>
    </message>
    <message>
        <source>Client d&apos;eja reserver véhicule  </source>
        <translation>الزبون حجز سيارة من قبل  </translation>
    </message>
    <message>
        <source>Numéro Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Ne pas louer</source>
        <translation>لا يؤجَّر له</translation>
    </message>
    <message>
        <source>Motif</source>
        <translation>السبب</translation>
    </message>
</context>
<context>
    <name>customers::Companies</name>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Rasin sociale</source>
        <translation>الاسم التجاري</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° RC</source>
        <translation>رقم السجل التجاري</translation>
    </message>
    <message>
        <source>NIS</source>
        <translation>رقم التعريف الإحصائي</translation>
    </message>
    <message>
        <source>NIF</source>
        <translation>رقم التعريف الجبائي</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>الفاكس</translation>
    </message>
    <message>
        <source>Plus aucun numéro d&apos;entreprise libre : les numéros s&apos;arrêtent à S\9999.</source>
        <translation>لم يبق أي رقم مؤسسة متاح: الأرقام تتوقف عند S\9999.</translation>
    </message>
    <message>
        <source>Le numéro %1 est déjà celui d&apos;une autre entreprise.</source>
        <translation>الرقم %1 مستعمل من طرف مؤسسة أخرى.</translation>
    </message>
    <message>
        <source>Cette entreprise n&apos;existe plus.</source>
        <translation>هذه المؤسسة لم تعد موجودة.</translation>
    </message>
    <message>
        <source>Voulez vous enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer des données </source>
        <translation> هل تريد حذف البيانات؟ </translation>
    </message>
    <message>
        <source> Vooulez vous supprimer contrat</source>
        <translation> هل تريد حذف العقد؟</translation>
    </message>
    <message>
        <source>Numéro Entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Libellé entreprise</source>
        <translation>اسم المؤسسة</translation>
    </message>
    <message>
        <source>Ne pas louer</source>
        <translation>لا يؤجَّر لها</translation>
    </message>
    <message>
        <source>Motif</source>
        <translation>السبب</translation>
    </message>
</context>
<context>
    <name>customers::ContractListDialog</name>
    <message>
        <source>Liste contrat  d&apos;entreprise</source>
        <translation>قائمة عقود المؤسسة</translation>
    </message>
    <message>
        <source>Liste des Contrats un client</source>
        <translation>قائمة عقود الزبون</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Supprimer contrat</source>
        <translation>حذف العقد</translation>
    </message>
    <message>
        <source>Imprimer Liste </source>
        <translation>طباعة القائمة </translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Entreprise N° %1 : %2</source>
        <translation>المؤسسة رقم %1 : %2</translation>
    </message>
    <message>
        <source>Client N° %1 : %2</source>
        <translation>الزبون رقم %1 : %2</translation>
    </message>
    <message>
        <source>Nombre : %1    Total : %2 DA</source>
        <translation>العدد : %1    المجموع : %2 دج</translation>
    </message>
</context>
<context>
    <name>customers::CustomerFile</name>
    <message>
        <source>La base n&apos;a pas pu être lue : %1</source>
        <translation>تعذرت قراءة قاعدة البيانات: %1</translation>
    </message>
    <message>
        <source>Le numéro « %1 » n&apos;est pas valide.</source>
        <translation>الرقم « %1 » غير صالح.</translation>
    </message>
    <message>
        <source>L&apos;enregistrement a échoué : %1</source>
        <translation>فشل الحفظ: %1</translation>
    </message>
    <message>
        <source>La suppression a échoué : %1</source>
        <translation>فشل الحذف: %1</translation>
    </message>
    <message>
        <source>Ce contrat n&apos;existe plus.</source>
        <translation>هذا العقد لم يعد موجودا.</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Date fin reservation</source>
        <translation>تاريخ نهاية الكراء</translation>
    </message>
    <message>
        <source>Date début reservation</source>
        <translation>تاريخ بداية الكراء</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Une fiche marquée « Ne pas louer » doit en donner le motif.</source>
        <translation>البطاقة التي عليها علامة «لا يؤجَّر» يجب أن تذكر السبب.</translation>
    </message>
</context>
<context>
    <name>customers::CustomerFileScreen</name>
    <message>
        <source>Clients</source>
        <translation>الزبائن</translation>
    </message>
    <message>
        <source>Ficche Entreprise</source>
        <translation>بطاقة المؤسسة</translation>
    </message>
    <message>
        <source>Numéro Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Créer Contrat</source>
        <translation>إنشاء عقد</translation>
    </message>
    <message>
        <source>Liste contrat</source>
        <translation>قائمة العقود</translation>
    </message>
    <message>
        <source>Liste des Clients</source>
        <translation>قائمة الزبائن</translation>
    </message>
    <message>
        <source>Liste des Entreprises</source>
        <translation>قائمة المؤسسات</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <source>Nouveau Client</source>
        <translation>زبون جديد</translation>
    </message>
    <message>
        <source>Modifier Le Client</source>
        <translation>تعديل الزبون</translation>
    </message>
    <message>
        <source>Liste des contrats</source>
        <translation>قائمة العقود</translation>
    </message>
</context>
<context>
    <name>customers::DriverFile</name>
    <message>
        <source>Chauffeurs</source>
        <translation>السائقون</translation>
    </message>
</context>
<context>
    <name>customers::Drivers</name>
    <message>
        <source>N°</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <source>Nom chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prenom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>N° Chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Prénom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Delivré par</source>
        <translation>صادرة عن</translation>
    </message>
    <message>
        <source>Tél</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Le numéro de chauffeur est un nombre entier de 1 à 999.</source>
        <translation>رقم السائق عدد صحيح من 1 إلى 999.</translation>
    </message>
    <message>
        <source>Ce chiffre existe déjà</source>
        <translation>هذا الرقم موجود من قبل</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des donnneés </source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voulez vous supprimer chouffeur</source>
        <translation>هل تريد حذف السائق؟</translation>
    </message>
    <message numerus="yes">
        <source>%n contrat(s) nomment ce chauffeur ; ils garderont son numéro sans chauffeur imprimé.</source>
        <translation>
            <numerusform>لا يسمي أي عقد هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
            <numerusform>عقد واحد يسمي هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
            <numerusform>عقدان يسميان هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
            <numerusform>%n عقود تسمي هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
            <numerusform>%n عقدا يسمي هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
            <numerusform>%n عقد يسمي هذا السائق؛ وستحتفظ برقمه دون طباعة السائق.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>customers::OpenContractNotice</name>
    <message>
        <source>Client d&apos;eja reserver la véhicule</source>
        <translation>الزبون حجز السيارة من قبل</translation>
    </message>
    <message>
        <source>Numéro Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de  Joure</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Nom véhicule</source>
        <translation>اسم السيارة</translation>
    </message>
    <message>
        <source>Déstination</source>
        <translation>الوجهة</translation>
    </message>
    <message>
        <source>Date retour</source>
        <translation>تاريخ العودة</translation>
    </message>
    <message>
        <source>Client d&apos;eja reserver</source>
        <translation>الزبون حجز من قبل</translation>
    </message>
    <message>
        <source>la véhicule</source>
        <translation>السيارة</translation>
    </message>
</context>
<context>
    <name>customers::RentalChecks</name>
    <message>
        <source>L&apos;entreprise %1 est marquée « Ne pas louer » : %2</source>
        <translation>المؤسسة %1 عليها علامة «لا تؤجَّر»: %2</translation>
    </message>
    <message>
        <source>Le client %1 est marqué « Ne pas louer » : %2</source>
        <translation>الزبون %1 عليه علامة «لا يؤجَّر»: %2</translation>
    </message>
    <message>
        <source>La date du permis du client manque : l&apos;agence demande un permis d&apos;au moins %1 an(s). Saisissez-la dans la fiche du client.</source>
        <translation>تاريخ رخصة سياقة الزبون ناقص: تشترط الوكالة رخصة عمرها %1 سنة على الأقل. أدخله في بطاقة الزبون.</translation>
    </message>
    <message>
        <source>Le permis du client date du %1 : l&apos;agence demande un permis d&apos;au moins %2 an(s).</source>
        <translation>رخصة سياقة الزبون صادرة في %1: تشترط الوكالة رخصة عمرها %2 سنة على الأقل.</translation>
    </message>
    <message>
        <source>Le client, né le %1, a %2 ans : l&apos;agence demande un âge minimal de %3 ans.</source>
        <translation>الزبون المولود في %1 عمره %2 سنة: تشترط الوكالة سنًّا أدنى قدره %3 سنة.</translation>
    </message>
</context>
<context>
    <name>fleet::AlertBoard</name>
    <message>
        <source>Nombre de Véhicule en sortie : </source>
        <translation>عدد السيارات الخارجة : </translation>
    </message>
    <message>
        <source>Nombre de Véhicule disponibles : </source>
        <translation>عدد السيارات المتاحة : </translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement de la chaine</source>
        <translation>عدد السيارات المستحقة لتغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement vidange</source>
        <translation>عدد السيارات المستحقة لتغيير الزيت</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement d&apos;Assurance</source>
        <translation>عدد السيارات المستحقة لتجديد التأمين</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement  de Scanaire</source>
        <translation>عدد السيارات المستحقة للمراقبة التقنية</translation>
    </message>
    <message>
        <source>Véhicules Sorties</source>
        <translation>السيارات الخارجة</translation>
    </message>
    <message>
        <source>Réservations du jour</source>
        <translation>حجوزات اليوم</translation>
    </message>
</context>
<context>
    <name>fleet::AlertList</name>
    <message>
        <source>Les Vehicules sortiées</source>
        <translation>السيارات الخارجة</translation>
    </message>
    <message>
        <source>vehicule Desponiple</source>
        <translation>السيارات المتاحة</translation>
    </message>
    <message>
        <source>Changement Achant</source>
        <translation>تغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Changement Videnge</source>
        <translation>تغيير الزيت</translation>
    </message>
    <message>
        <source>Changement d&apos;assurance</source>
        <translation>تجديد التأمين</translation>
    </message>
    <message>
        <source>Changement Scanaire</source>
        <translation>المراقبة التقنية</translation>
    </message>
    <message>
        <source>Numéro  Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Date Contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Nombre de Jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Date Dbu</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date Fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Nom </source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>الهاتف النقال</translation>
    </message>
    <message>
        <source>Raison Sociale</source>
        <translation>الاسم التجاري</translation>
    </message>
    <message>
        <source>Les Vehicules </source>
        <translation>السيارات</translation>
    </message>
    <message>
        <source>Sortiées</source>
        <translation>الخارجة</translation>
    </message>
    <message>
        <source>Disponible</source>
        <translation>المتاحة</translation>
    </message>
    <message>
        <source>Information de Contrat</source>
        <translation>معلومات العقد</translation>
    </message>
    <message>
        <source>Information de Client</source>
        <translation>معلومات الزبون</translation>
    </message>
    <message>
        <source>Information de Socité</source>
        <translation>معلومات المؤسسة</translation>
    </message>
    <message>
        <source>Plusieurs contrats ouverts pour ce véhicule : le plus récent est montré.</source>
        <translation>عدة عقود مفتوحة لهذه السيارة: يظهر أحدثها.</translation>
    </message>
    <message>
        <source>Le tableau de bord compte aussi les véhicules disponibles hors service (« Choix » non coché) ; cette liste ne montre que ceux en service.</source>
        <translation>لوحة القيادة تحسب أيضا السيارات المتاحة خارج الخدمة (« الاختيار » غير مؤشر)؛ هذه القائمة لا تعرض إلا السيارات في الخدمة.</translation>
    </message>
    <message>
        <source>Réservations du jour</source>
        <translation>حجوزات اليوم</translation>
    </message>
</context>
<context>
    <name>fleet::Alerts</name>
    <message>
        <source>Les alertes du parc n&apos;ont pas pu être calculées : %1</source>
        <translation>تعذر حساب تنبيهات الحظيرة: %1</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>Modele</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>désponible</source>
        <translation>متاحة</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Alerte (Chaine)</source>
        <translation>تنبيه (السلسلة)</translation>
    </message>
    <message>
        <source>Alerte (Vidnage)</source>
        <translation>تنبيه (الزيت)</translation>
    </message>
    <message>
        <source>Nbr Jour resté</source>
        <translation>الأيام المتبقية</translation>
    </message>
    <message>
        <source>type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>N° Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>Premier jour</source>
        <translation>اليوم الأول</translation>
    </message>
    <message>
        <source>Dernier jour</source>
        <translation>اليوم الأخير</translation>
    </message>
</context>
<context>
    <name>fleet::ExpenseComparison</name>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Il n&apos;ya pas de consommation de cette voiture</source>
        <translation>لا توجد مصاريف لهذه السيارة</translation>
    </message>
</context>
<context>
    <name>fleet::ExpenseComparisonScreen</name>
    <message>
        <source>Consommations et revenus par véhicule</source>
        <translation>المصاريف والمداخيل حسب السيارة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Impression</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Date Début</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Chiffre d&apos;affaires (Contrats avec les entreprises)</source>
        <translation>رقم الأعمال (عقود المؤسسات)</translation>
    </message>
    <message>
        <source>Chiffre d&apos;affaires (Contrats avec les particuliers)</source>
        <translation>رقم الأعمال (عقود الخواص)</translation>
    </message>
    <message>
        <source>Consommations</source>
        <translation>المصاريف</translation>
    </message>
    <message>
        <source>« %1 » : %2 n&apos;est pas une date valide (jj/mm/aaaa).</source>
        <translation>« %1 »: %2 ليس تاريخا صالحا (يوم/شهر/سنة).</translation>
    </message>
    <message>
        <source>Entreprises : %1 DA    Particuliers : %2 DA    Consommations : %3 DA</source>
        <translation>المؤسسات : %1 دج    الخواص : %2 دج    المصاريف : %3 دج</translation>
    </message>
    <message>
        <source>Revenus − consommations : %1 DA</source>
        <translation>المداخيل − المصاريف : %1 دج</translation>
    </message>
</context>
<context>
    <name>fleet::ExpenseScreen</name>
    <message>
        <source>Consommation de véhicule</source>
        <translation>مصاريف السيارات</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Nouvelle consommation</source>
        <translation>مصروف جديد</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Voir consommation</source>
        <translation>عرض المصاريف</translation>
    </message>
    <message>
        <source>Modifier consommation</source>
        <translation>تعديل المصروف</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Enregistrement les informations de la Consommation</source>
        <translation>تسجيل معلومات المصروف</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Impression liste de consommation</source>
        <translation>طباعة قائمة المصاريف</translation>
    </message>
    <message>
        <source>Tous les Consomations </source>
        <translation>كل المصاريف</translation>
    </message>
    <message>
        <source>Par véhicule </source>
        <translation>حسب السيارة</translation>
    </message>
    <message>
        <source>Calculez la différence</source>
        <translation>احسب الفرق</translation>
    </message>
    <message>
        <source>Date début</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Choix N°vehicule </source>
        <translation>اختيار رقم السيارة</translation>
    </message>
    <message>
        <source>%1    Nbre= %2</source>
        <translation>%1    العدد= %2</translation>
    </message>
    <message>
        <source>Sans regroupement</source>
        <translation>بدون تجميع</translation>
    </message>
    <message>
        <source>Par véhicule</source>
        <translation>حسب السيارة</translation>
    </message>
    <message>
        <source>Par type de consommation</source>
        <translation>حسب نوع المصروف</translation>
    </message>
    <message>
        <source>Par date</source>
        <translation>حسب التاريخ</translation>
    </message>
    <message>
        <source>Nbre</source>
        <translation>العدد</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>Liste de consommation</source>
        <translation>قائمة المصاريف</translation>
    </message>
    <message>
        <source>Consommation %1</source>
        <translation>مصاريف %1</translation>
    </message>
    <message>
        <source>Total Location</source>
        <translation>المجموع</translation>
    </message>
</context>
<context>
    <name>fleet::Expenses</name>
    <message>
        <source>N° véhicule</source>
        <translation>رقم السيارة</translation>
    </message>
    <message>
        <source>Type de consommation</source>
        <translation>نوع المصروف</translation>
    </message>
    <message>
        <source>Date consommation</source>
        <translation>تاريخ المصروف</translation>
    </message>
    <message>
        <source>Montant de consommation</source>
        <translation>مبلغ المصروف</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Date de consommation</source>
        <translation>تاريخ المصروف</translation>
    </message>
    <message>
        <source>Valeur de consommation</source>
        <translation>قيمة المصروف</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>« %1 » est obligatoire.</source>
        <translation>« %1 » إلزامي.</translation>
    </message>
    <message>
        <source>« %1 » ne peut pas être négatif.</source>
        <translation>« %1 » لا يمكن أن يكون سالبا.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n&apos;est pas dans le parc.</source>
        <translation>السيارة %1 ليست ضمن حظيرة السيارات.</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des données</source>
        <translation>هل تريد تسجيل البيانات</translation>
    </message>
    <message>
        <source>Vooulez vous ajouter autre consomation</source>
        <translation>هل تريد إضافة مصروف آخر</translation>
    </message>
    <message>
        <source>Vooulez vous supprimer consomation</source>
        <translation>هل تريد حذف المصروف</translation>
    </message>
    <message>
        <source>Aucun enregistrement pour le changement</source>
        <translation>لا يوجد تسجيل للتعديل</translation>
    </message>
    <message>
        <source>Pas de enregistrement pour la suppression</source>
        <translation>لا يوجد تسجيل للحذف</translation>
    </message>
    <message>
        <source>Pas de consommable cette date</source>
        <translation>لا توجد مصاريف في هذا التاريخ</translation>
    </message>
    <message>
        <source>choix en véhicule</source>
        <translation>اختر السيارة</translation>
    </message>
</context>
<context>
    <name>fleet::VehicleListModel</name>
    <message>
        <source>Choix</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>N° de serie</source>
        <translation>الرقم التسلسلي</translation>
    </message>
    <message>
        <source>Type Vehicule</source>
        <translation>نوع السيارة</translation>
    </message>
    <message>
        <source>Desponiple</source>
        <translation>متوفرة</translation>
    </message>
</context>
<context>
    <name>fleet::VehicleRegister</name>
    <message>
        <source>Véhicules</source>
        <translation>السيارات</translation>
    </message>
    <message>
        <source>Liste des Véhicules</source>
        <translation>قائمة السيارات</translation>
    </message>
    <message>
        <source>disponible</source>
        <translation>متوفرة</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>صورة</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>N° de serie</source>
        <translation>الرقم التسلسلي</translation>
    </message>
    <message>
        <source>Type Vehicule</source>
        <translation>نوع السيارة</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>La puissance</source>
        <translation>القوة الجبائية</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>الطاقة</translation>
    </message>
    <message>
        <source>Nbre de places</source>
        <translation>عدد المقاعد</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>à</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source>Jour</source>
        <translation>يوم</translation>
    </message>
    <message>
        <source>km</source>
        <translation>كم</translation>
    </message>
    <message>
        <source>Prochaine kilométrage</source>
        <translation>عداد الكيلومترات القادم</translation>
    </message>
    <message>
        <source>Kilométrage</source>
        <translation>عداد الكيلومترات</translation>
    </message>
    <message>
        <source>kilométrage initial</source>
        <translation>عداد الكيلومترات الأولي</translation>
    </message>
    <message>
        <source>kilométrage actuel</source>
        <translation>عداد الكيلومترات الحالي</translation>
    </message>
    <message>
        <source>Assurance Vehicule</source>
        <translation>تأمين السيارة</translation>
    </message>
    <message>
        <source>Scanair Vehicule</source>
        <translation>المراقبة التقنية للسيارة</translation>
    </message>
    <message>
        <source>La chaine</source>
        <translation>سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Nbr de kilomètre pour
Changer la chaine</source>
        <translation>عدد الكيلومترات
لتغيير السلسلة</translation>
    </message>
    <message>
        <source>Vidange</source>
        <translation>تغيير الزيت</translation>
    </message>
    <message>
        <source>Nbr de kilomètre pour
faire le vidange</source>
        <translation>عدد الكيلومترات
لتغيير الزيت</translation>
    </message>
    <message>
        <source>Information sur véhicule</source>
        <translation>معلومات عن السيارة</translation>
    </message>
    <message>
        <source>Nbre =</source>
        <translation>العدد =</translation>
    </message>
    <message>
        <source>Voules vous enregsitre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voules vous supprimer de cette voiture</source>
        <translation>هل تريد حذف هذه السيارة؟</translation>
    </message>
    <message>
        <source>Nous avons enregistré avec succès</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
    <message>
        <source>Assurance : début</source>
        <translation>التأمين: البداية</translation>
    </message>
    <message>
        <source>Assurance : fin</source>
        <translation>التأمين: النهاية</translation>
    </message>
    <message>
        <source>Alerte d&apos;assurance</source>
        <translation>تنبيه التأمين</translation>
    </message>
    <message>
        <source>Scanair : début</source>
        <translation>المراقبة التقنية: البداية</translation>
    </message>
    <message>
        <source>Scanair : fin</source>
        <translation>المراقبة التقنية: النهاية</translation>
    </message>
    <message>
        <source>Alerte de scanair</source>
        <translation>تنبيه المراقبة التقنية</translation>
    </message>
    <message>
        <source>Choix</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>Essence</source>
        <translation>بنزين</translation>
    </message>
    <message>
        <source>Diesel</source>
        <translation>مازوت</translation>
    </message>
</context>
<context>
    <name>fleet::VehicleRegistry</name>
    <message>
        <source>Entrez le nemuro de voitures</source>
        <translation>أدخل رقم السيارة</translation>
    </message>
    <message>
        <source>Le nemuro de cette voiture existe déjà</source>
        <translation>رقم هذه السيارة موجود من قبل</translation>
    </message>
    <message>
        <source>Date de fin est inférieure à la date de début</source>
        <translation>تاريخ النهاية أصغر من تاريخ البداية</translation>
    </message>
    <message>
        <source>Ce véhicule n&apos;existe plus.</source>
        <translation>هذه السيارة لم تعد موجودة.</translation>
    </message>
    <message>
        <source>Le véhicule n&apos;a pas été enregistré : %1</source>
        <translation>لم يتم حفظ السيارة: %1</translation>
    </message>
    <message>
        <source>Ce véhicule est réservé : sa nouvelle immatricule ne peut avoir plus de 12 caractères.</source>
        <translation>هذه السيارة محجوزة: لا يمكن أن يتجاوز رقم تسجيلها الجديد 12 حرفا.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Le dossier de travail %1 n&apos;existe pas.</source>
        <translation>مجلد العمل %1 غير موجود.</translation>
    </message>
    <message>
        <source>Tavorin est déjà ouvert sur le dossier de travail %1 : sa fenêtre a été mise au premier plan.</source>
        <translation>برنامج Tavorin مفتوح مسبقًا على مجلد العمل %1: تم إظهار نافذته في المقدمة.</translation>
    </message>
</context>
<context>
    <name>reports::Document</name>
    <message>
        <source>Page %1 / %2</source>
        <translation>الصفحة %1 / %2</translation>
    </message>
    <message>
        <source>les marges ne laissent pas de place pour le texte sur une page de %1 × %2 mm</source>
        <translation>الهوامش لا تترك مكانًا للنص في صفحة مقاسها %1 × %2 مم</translation>
    </message>
    <message>
        <source>Le fichier PDF %1 n&apos;a pas pu être écrit : %2.</source>
        <translation>تعذّرت كتابة ملف PDF %1: %2.</translation>
    </message>
    <message>
        <source>le document est vide</source>
        <translation>المستند فارغ</translation>
    </message>
    <message>
        <source>la mise en pages du document n&apos;a rien donné</source>
        <translation>لم يُنتج تخطيط صفحات المستند شيئًا</translation>
    </message>
    <message>
        <source>le fichier écrit n&apos;est pas le document</source>
        <translation>الملف المكتوب ليس هو المستند</translation>
    </message>
</context>
<context>
    <name>reports::Engine</name>
    <message>
        <source>Le modèle d&apos;impression %1 est introuvable.</source>
        <translation>نموذج الطباعة %1 غير موجود.</translation>
    </message>
    <message>
        <source>taille supérieure à %1 Mo</source>
        <translation>الحجم يتجاوز %1 ميغابايت</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>الوصول مرفوض</translation>
    </message>
    <message>
        <source>espace disque ou mémoire insuffisant</source>
        <translation>مساحة القرص أو الذاكرة غير كافية</translation>
    </message>
    <message>
        <source>ouverture impossible</source>
        <translation>يتعذّر الفتح</translation>
    </message>
    <message>
        <source>erreur de lecture</source>
        <translation>خطأ في القراءة</translation>
    </message>
    <message>
        <source>erreur d&apos;écriture</source>
        <translation>خطأ في الكتابة</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire (périphérique, tube ou dossier)</source>
        <translation>ليس ملفًا عاديًا (جهاز أو أنبوب أو مجلد)</translation>
    </message>
    <message>
        <source>fichier introuvable</source>
        <translation>الملف غير موجود</translation>
    </message>
    <message>
        <source>format d&apos;image inconnu ou données abîmées</source>
        <translation>صيغة صورة غير معروفة أو بيانات تالفة</translation>
    </message>
    <message>
        <source>L&apos;image %1 est laissée hors du document : %2.</source>
        <translation>تُركت الصورة %1 خارج المستند: %2.</translation>
    </message>
    <message>
        <source>adresse hors de cet ordinateur</source>
        <translation>عنوان خارج هذا الحاسوب</translation>
    </message>
    <message>
        <source>données intégrées au modèle illisibles</source>
        <translation>البيانات المدمجة في النموذج غير مقروءة</translation>
    </message>
    <message>
        <source>La feuille de style %1 est ignorée : %2.</source>
        <translation>تم تجاهل ورقة الأنماط %1: %2.</translation>
    </message>
    <message>
        <source>balise ouverte à la ligne %1 et jamais fermée</source>
        <translation>وسم مفتوح في السطر %1 ولم يُغلق أبدًا</translation>
    </message>
    <message>
        <source>balise de changement des délimiteurs illisible à la ligne %1</source>
        <translation>وسم تغيير المحدِّدات غير مقروء في السطر %1</translation>
    </message>
    <message>
        <source>section « %1 » ouverte à la ligne %2 et jamais fermée</source>
        <translation>المقطع «%1» مفتوح في السطر %2 ولم يُغلق أبدًا</translation>
    </message>
    <message>
        <source>section « %1 » fermée à la ligne %2 sans avoir été ouverte</source>
        <translation>المقطع «%1» مُغلق في السطر %2 دون أن يُفتح</translation>
    </message>
    <message>
        <source>erreur dans l&apos;écriture des balises</source>
        <translation>خطأ في كتابة الوسوم</translation>
    </message>
    <message>
        <source>les marges « %1 » ne sont pas quatre nombres positifs de millimètres (haut droite bas gauche)</source>
        <translation>الهوامش «%1» ليست أربعة أعداد موجبة بالمليمتر (أعلى يمين أسفل يسار)</translation>
    </message>
    <message>
        <source>plus de %1 sections imbriquées les unes dans les autres</source>
        <translation>أكثر من %1 مقطعًا متداخلًا بعضها داخل بعض</translation>
    </message>
    <message>
        <source>le remplissage dépasse les limites permises (sections répétées les unes dans les autres, ou données trop nombreuses)</source>
        <translation>الملء يتجاوز الحدود المسموح بها (مقاطع مكرّرة بعضها داخل بعض، أو بيانات كثيرة جدًا)</translation>
    </message>
    <message>
        <source>mémoire insuffisante pour le remplir</source>
        <translation>الذاكرة غير كافية لملئه</translation>
    </message>
    <message>
        <source>erreur inattendue pendant son remplissage</source>
        <translation>خطأ غير متوقّع أثناء ملئه</translation>
    </message>
    <message>
        <source>Le modèle d&apos;impression %1 ne peut pas être lu : %2.</source>
        <translation>تتعذّر قراءة نموذج الطباعة %1: %2.</translation>
    </message>
    <message>
        <source>La mise en page du modèle d&apos;impression %1 est impossible : %2.</source>
        <translation>تخطيط صفحة نموذج الطباعة %1 غير ممكن: %2.</translation>
    </message>
    <message>
        <source>Le modèle d&apos;impression %1 est incorrect : %2.</source>
        <translation>نموذج الطباعة %1 غير صحيح: %2.</translation>
    </message>
    <message>
        <source>Le modèle d&apos;impression %1 ne donne rien à imprimer.</source>
        <translation>نموذج الطباعة %1 لا يُنتج شيئًا للطباعة.</translation>
    </message>
    <message>
        <source>hors des dossiers des modèles et du dossier de travail</source>
        <translation>خارج مجلدات النماذج ومجلد العمل</translation>
    </message>
</context>
<context>
    <name>reports::PreviewDialog</name>
    <message>
        <source>Imprimer...</source>
        <translation>طباعة...</translation>
    </message>
    <message>
        <source>Exporter en PDF...</source>
        <translation>تصدير بصيغة PDF...</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>تكبير +</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>تصغير -</translation>
    </message>
    <message>
        <source>Page entière</source>
        <translation>الصفحة كاملة</translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation>ملء العرض</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Exporter en PDF</source>
        <translation>تصدير بصيغة PDF</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>مستند PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Le document n&apos;a pas pu être imprimé.</source>
        <translation>تعذّرت طباعة المستند.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>وثيقة</translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation>الصفحة %1 / %2</translation>
    </message>
</context>
<context>
    <name>reports::TemplateEditor</name>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Modèle d&apos;origine</source>
        <translation>النموذج الأصلي</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Ce modèle ne s&apos;imprime plus : %1
L&apos;enregistrer quand même ?</source>
        <translation>هذا النموذج لم يعد قابلا للطباعة: %1
هل تريد حفظه رغم ذلك؟</translation>
    </message>
    <message>
        <source>Le modèle %1 n&apos;a pas pu être enregistré : %2</source>
        <translation>تعذر حفظ النموذج %1: %2</translation>
    </message>
    <message>
        <source>Le modèle a été enregistré.</source>
        <translation>تم حفظ النموذج.</translation>
    </message>
    <message>
        <source>Les modifications du modèle ne sont pas enregistrées. Les abandonner ?</source>
        <translation>تعديلات النموذج غير محفوظة. هل تريد التخلي عنها؟</translation>
    </message>
    <message>
        <source>Ce modèle ne peut pas être modifié ici : %1</source>
        <translation>لا يمكن تعديل هذا النموذج هنا: %1</translation>
    </message>
    <message>
        <source>Modèle « %1 » (%2)</source>
        <translation>النموذج « %1 » (%2)</translation>
    </message>
    <message>
        <source>arabe</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>français</source>
        <translation>الفرنسية</translation>
    </message>
    <message>
        <source>Champs du document</source>
        <translation>حقول الوثيقة</translation>
    </message>
    <message>
        <source>Double-cliquez sur un champ pour l&apos;insérer dans le texte, à la place du curseur.</source>
        <translation>انقر نقرًا مزدوجًا على حقل لإدراجه في النص في موضع المؤشر.</translation>
    </message>
    <message>
        <source>Rechercher un champ</source>
        <translation>البحث عن حقل</translation>
    </message>
    <message>
        <source>Aucune donnée dans cet exemple</source>
        <translation>لا توجد أي بيانات في هذا المثال</translation>
    </message>
    <message>
        <source>Insérer</source>
        <translation>إدراج</translation>
    </message>
    <message>
        <source>Remet dans le texte la mise en page livrée avec le programme</source>
        <translation>يعيد إلى النص التخطيط المرفق بالبرنامج</translation>
    </message>
    <message>
        <source>%1 : répété pour chaque ligne. Ses champs s&apos;écrivent entre %2 et %3.</source>
        <translation>%1: يتكرر لكل سطر. تُكتب حقوله بين %2 و%3.</translation>
    </message>
    <message>
        <source>Aucune ligne dans cet exemple</source>
        <translation>لا يوجد أي سطر في هذا المثال</translation>
    </message>
</context>
<context>
    <name>reports::TemplateFields</name>
    <message>
        <source>Contrat</source>
        <translation>العقد</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>المركبة</translation>
    </message>
    <message>
        <source>Contrats du client</source>
        <translation>عقود الزبون</translation>
    </message>
    <message>
        <source>Totaux de la liste</source>
        <translation>مجاميع القائمة</translation>
    </message>
    <message>
        <source>Chauffeur</source>
        <translation>السائق</translation>
    </message>
    <message>
        <source>Agence</source>
        <translation>الوكالة</translation>
    </message>
    <message>
        <source>Numéro du contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Date du contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Date de départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Heure de départ</source>
        <translation>ساعة الانطلاق</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Date de retour</source>
        <translation>تاريخ العودة</translation>
    </message>
    <message>
        <source>Heure de retour</source>
        <translation>ساعة العودة</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>الوجهة</translation>
    </message>
    <message>
        <source>Nombre de jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Prix par jour</source>
        <translation>السعر اليومي</translation>
    </message>
    <message>
        <source>Montant total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Montant du retard</source>
        <translation>مبلغ التأخير</translation>
    </message>
    <message>
        <source>Kilométrage au départ</source>
        <translation>عداد الكيلومترات عند الانطلاق</translation>
    </message>
    <message>
        <source>Kilométrage au retour</source>
        <translation>عداد الكيلومترات عند العودة</translation>
    </message>
    <message>
        <source>Carburant au retour</source>
        <translation>الوقود عند العودة</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Numéro du client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Numéro de l&apos;entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Numéro du chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Prénom du père</source>
        <translation>اسم الأب</translation>
    </message>
    <message>
        <source>Nom et prénom de la mère</source>
        <translation>لقب واسم الأم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Profession</source>
        <translation>المهنة</translation>
    </message>
    <message>
        <source>Téléphone fixe</source>
        <translation>الهاتف الثابت</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>الهاتف النقال</translation>
    </message>
    <message>
        <source>Mobile 2</source>
        <translation>الهاتف النقال 2</translation>
    </message>
    <message>
        <source>Mobile 3</source>
        <translation>الهاتف النقال 3</translation>
    </message>
    <message>
        <source>Numéro du permis de conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date du permis de conduire</source>
        <translation>تاريخ إصدار رخصة السياقة</translation>
    </message>
    <message>
        <source>Permis délivré par</source>
        <translation>رخصة السياقة صادرة عن</translation>
    </message>
    <message>
        <source>Catégorie du permis</source>
        <translation>صنف رخصة السياقة</translation>
    </message>
    <message>
        <source>Numéro de la carte d&apos;identité</source>
        <translation>رقم بطاقة التعريف</translation>
    </message>
    <message>
        <source>Date de la carte d&apos;identité</source>
        <translation>تاريخ إصدار بطاقة التعريف</translation>
    </message>
    <message>
        <source>Carte d&apos;identité délivrée par</source>
        <translation>بطاقة التعريف صادرة عن</translation>
    </message>
    <message>
        <source>Numéro du passeport</source>
        <translation>رقم جواز السفر</translation>
    </message>
    <message>
        <source>Date du passeport</source>
        <translation>تاريخ إصدار جواز السفر</translation>
    </message>
    <message>
        <source>Passeport délivré par</source>
        <translation>جواز السفر صادر عن</translation>
    </message>
    <message>
        <source>Nom de l&apos;entreprise</source>
        <translation>اسم المؤسسة</translation>
    </message>
    <message>
        <source>Raison sociale</source>
        <translation>الاسم التجاري</translation>
    </message>
    <message>
        <source>Adresse de l&apos;entreprise</source>
        <translation>عنوان المؤسسة</translation>
    </message>
    <message>
        <source>Numéro d&apos;identification statistique</source>
        <translation>رقم التعريف الإحصائي</translation>
    </message>
    <message>
        <source>Nom du chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prénom du chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Date de naissance du chauffeur</source>
        <translation>تاريخ ميلاد السائق</translation>
    </message>
    <message>
        <source>Lieu de naissance du chauffeur</source>
        <translation>مكان ميلاد السائق</translation>
    </message>
    <message>
        <source>Numéro du permis du chauffeur</source>
        <translation>رقم رخصة سياقة السائق</translation>
    </message>
    <message>
        <source>Date du permis du chauffeur</source>
        <translation>تاريخ إصدار رخصة السائق</translation>
    </message>
    <message>
        <source>Permis du chauffeur délivré par</source>
        <translation>رخصة السائق صادرة عن</translation>
    </message>
    <message>
        <source>Téléphone du chauffeur</source>
        <translation>هاتف السائق</translation>
    </message>
    <message>
        <source>Immatriculation</source>
        <translation>رقم التسجيل</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>Type du véhicule</source>
        <translation>نوع المركبة</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>Numéro de série</source>
        <translation>الرقم التسلسلي</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>القوة</translation>
    </message>
    <message>
        <source>Énergie</source>
        <translation>الطاقة</translation>
    </message>
    <message>
        <source>Nombre de places</source>
        <translation>عدد المقاعد</translation>
    </message>
    <message>
        <source>Catégorie</source>
        <translation>الفئة</translation>
    </message>
    <message>
        <source>Photo du véhicule</source>
        <translation>صورة المركبة</translation>
    </message>
    <message>
        <source>Disponible</source>
        <translation>متوفرة</translation>
    </message>
    <message>
        <source>En service</source>
        <translation>في الخدمة</translation>
    </message>
    <message>
        <source>Début de l&apos;assurance</source>
        <translation>بداية التأمين</translation>
    </message>
    <message>
        <source>Fin de l&apos;assurance</source>
        <translation>نهاية التأمين</translation>
    </message>
    <message>
        <source>Début du contrôle technique</source>
        <translation>بداية المراقبة التقنية</translation>
    </message>
    <message>
        <source>Fin du contrôle technique</source>
        <translation>نهاية المراقبة التقنية</translation>
    </message>
    <message>
        <source>Kilométrage initial</source>
        <translation>عداد الكيلومترات الأولي</translation>
    </message>
    <message>
        <source>Kilométrage actuel</source>
        <translation>عداد الكيلومترات الحالي</translation>
    </message>
    <message>
        <source>Kilomètres entre deux changements de chaîne</source>
        <translation>الكيلومترات بين تغييرين للسلسلة</translation>
    </message>
    <message>
        <source>Kilométrage du prochain changement de chaîne</source>
        <translation>عداد الكيلومترات عند التغيير القادم للسلسلة</translation>
    </message>
    <message>
        <source>Kilomètres entre deux vidanges</source>
        <translation>الكيلومترات بين تغييرين للزيت</translation>
    </message>
    <message>
        <source>Kilométrage de la prochaine vidange</source>
        <translation>عداد الكيلومترات عند تغيير الزيت القادم</translation>
    </message>
    <message>
        <source>Nom de l&apos;agence</source>
        <translation>اسم الوكالة</translation>
    </message>
    <message>
        <source>Suite du nom de l&apos;agence</source>
        <translation>تتمة اسم الوكالة</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>النشاط</translation>
    </message>
    <message>
        <source>Code d&apos;activité</source>
        <translation>رمز النشاط</translation>
    </message>
    <message>
        <source>Nom du gérant</source>
        <translation>لقب المسير</translation>
    </message>
    <message>
        <source>Prénom du gérant</source>
        <translation>اسم المسير</translation>
    </message>
    <message>
        <source>Wilaya</source>
        <translation>الولاية</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>الفاكس</translation>
    </message>
    <message>
        <source>Registre du commerce</source>
        <translation>السجل التجاري</translation>
    </message>
    <message>
        <source>Numéro d&apos;identification fiscale</source>
        <translation>رقم التعريف الجبائي</translation>
    </message>
    <message>
        <source>Numéro d&apos;article d&apos;activité</source>
        <translation>رقم مادة النشاط</translation>
    </message>
    <message>
        <source>Numéro de compte</source>
        <translation>رقم الحساب</translation>
    </message>
    <message>
        <source>Agence bancaire</source>
        <translation>الوكالة البنكية</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>الشعار</translation>
    </message>
    <message>
        <source>Second logo</source>
        <translation>الشعار الثاني</translation>
    </message>
    <message>
        <source>Date d&apos;impression</source>
        <translation>تاريخ الطباعة</translation>
    </message>
    <message>
        <source>Nombre de contrats</source>
        <translation>عدد العقود</translation>
    </message>
    <message>
        <source>Total des locations</source>
        <translation>مجموع مبالغ الكراء</translation>
    </message>
    <message>
        <source>Total des retards</source>
        <translation>مجموع مبالغ التأخير</translation>
    </message>
    <message>
        <source>Total général</source>
        <translation>المجموع العام</translation>
    </message>
    <message>
        <source>Véhicules en service</source>
        <translation>السيارات في الخدمة</translation>
    </message>
    <message>
        <source>Tarif de 24 heures</source>
        <translation>سعر 24 ساعة</translation>
    </message>
    <message>
        <source>Tarif d&apos;une semaine</source>
        <translation>سعر الأسبوع</translation>
    </message>
    <message>
        <source>Tarif d&apos;un mois</source>
        <translation>سعر الشهر</translation>
    </message>
    <message>
        <source>Tarif d&apos;une année</source>
        <translation>سعر السنة</translation>
    </message>
    <message>
        <source>Lignes de la facture proforma</source>
        <translation>أسطر الفاتورة الشكلية</translation>
    </message>
    <message>
        <source>Destinataire de la facture proforma</source>
        <translation>الجهة المعنية بالفاتورة الشكلية</translation>
    </message>
    <message>
        <source>Modèle du véhicule</source>
        <translation>طراز السيارة</translation>
    </message>
    <message>
        <source>Quantité</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Prix unitaire</source>
        <translation>السعر الوحدوي</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Total hors taxes</source>
        <translation>المجموع بدون رسوم</translation>
    </message>
    <message>
        <source>TVA</source>
        <translation>الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Total toutes taxes comprises</source>
        <translation>المجموع بجميع الرسوم</translation>
    </message>
</context>
<context>
    <name>shell</name>
    <message>
        <source>La traduction arabe %1 est introuvable : Tavorin reste en français.</source>
        <translation>الترجمة العربية %1 غير موجودة: يبقى Tavorin باللغة الفرنسية.</translation>
    </message>
</context>
<context>
    <name>shell::Dashboard</name>
    <message>
        <source>T.de Bord</source>
        <translation>لوحة القيادة</translation>
    </message>
</context>
<context>
    <name>shell::LanguageDialog</name>
    <message>
        <source>Choix longae de Tavorin</source>
        <translation>اختيار لغة Tavorin</translation>
    </message>
    <message>
        <source>Langue de Tavorin</source>
        <translation>لغة Tavorin</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>Redémarré le programme Tavorin </source>
        <translation>أعد تشغيل برنامج Tavorin </translation>
    </message>
</context>
<context>
    <name>shell::MainWindow</name>
    <message>
        <source>Autres Options</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Contrats particulier</source>
        <translation>عقود الخواص</translation>
    </message>
    <message>
        <source>Contrat de l&apos;entreprise</source>
        <translation>عقود المؤسسات</translation>
    </message>
    <message>
        <source>Particulier</source>
        <translation>شخص طبيعي</translation>
    </message>
    <message>
        <source>Client particulier</source>
        <translation>زبون خاص</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Contrat</source>
        <translation>العقود</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>الملف</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>مؤسسة</translation>
    </message>
    <message>
        <source>Client Entreprise</source>
        <translation>زبون مؤسسة</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Information de l&apos;agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Information d&apos;une véhicules</source>
        <translation>معلومات السيارات</translation>
    </message>
    <message>
        <source>Consommation des véhicules</source>
        <translation>مصاريف السيارات</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>الإحصائيات</translation>
    </message>
    <message>
        <source>Contrat particulier avec Conducteur</source>
        <translation>عقد زبون خاص مع سائق</translation>
    </message>
    <message>
        <source>Contrat particulier sans Conducteur</source>
        <translation>عقد زبون خاص بدون سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise avec Conducteur</source>
        <translation>عقد مؤسسة مع سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise sans Conducteur</source>
        <translation>عقد مؤسسة بدون سائق</translation>
    </message>
    <message>
        <source>Facture proforma</source>
        <translation>فاتورة أولية</translation>
    </message>
    <message>
        <source>Le barème de prix</source>
        <translation>جدول الأسعار</translation>
    </message>
    <message>
        <source>Restaurer les données</source>
        <translation>استرجاع البيانات</translation>
    </message>
    <message>
        <source>Liste de Charge</source>
        <translation>قائمة الأعباء</translation>
    </message>
    <message>
        <source>Comptabilité</source>
        <translation>المحاسبة</translation>
    </message>
    <message>
        <source>&lt; Démarrer &gt;</source>
        <translation>&lt; ابدأ &gt;</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>الإصدار </translation>
    </message>
    <message>
        <source>Dossier Travail</source>
        <translation>ملف العمل</translation>
    </message>
    <message>
        <source>Langue de Tavorin</source>
        <translation>لغة Tavorin</translation>
    </message>
    <message>
        <source>Planning</source>
        <translation>التخطيط</translation>
    </message>
    <message>
        <source>Utilisateurs</source>
        <translation>المستخدمون</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>سجل التعديلات</translation>
    </message>
    <message>
        <source>Changer d&apos;utilisateur</source>
        <translation>تغيير المستخدم</translation>
    </message>
    <message>
        <source>Utilisateur : personne</source>
        <translation>المستخدم: لا أحد</translation>
    </message>
    <message>
        <source>Utilisateur : %1 (%2)</source>
        <translation>المستخدم: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>shell::ScheduledTasks</name>
    <message>
        <source>--base attend le nom d&apos;une base du dossier %1, pas un chemin : %2</source>
        <translation>الخيار --base يتطلب اسم قاعدة بيانات من المجلد %1، وليس مسارًا: %2</translation>
    </message>
    <message>
        <source>Le dossier %1 ne contient pas de base %2.</source>
        <translation>المجلد %1 لا يحتوي على قاعدة البيانات %2.</translation>
    </message>
    <message>
        <source>Le dossier %1 ne contient aucune base.</source>
        <translation>المجلد %1 لا يحتوي على أي قاعدة بيانات.</translation>
    </message>
    <message>
        <source>Le dossier %1 contient plusieurs bases : nommez celle à traiter avec --base.</source>
        <translation>المجلد %1 يحتوي على عدة قواعد بيانات: حدد القاعدة المراد معالجتها بـ --base.</translation>
    </message>
    <message>
        <source>Choisissez un emplacement pour l&apos;information</source>
        <translation>اختر مكانا لحفظ المعلومات</translation>
    </message>
    <message>
        <source>Archive écrite : %1</source>
        <translation>تمت كتابة الأرشيف: %1</translation>
    </message>
    <message>
        <source>Base compactée : %1</source>
        <translation>تم ضغط القاعدة: %1</translation>
    </message>
    <message>
        <source>Vous devez choisir l&apos;archive appropriée pour la recherche d&apos;information complète</source>
        <translation>يجب اختيار الأرشيف المناسب لاسترجاع المعلومات كاملة</translation>
    </message>
    <message>
        <source>Extraction de l&apos;information a bien été</source>
        <translation>تم استرجاع المعلومات بنجاح</translation>
    </message>
    <message>
        <source>Base restaurée : %1</source>
        <translation>تم استرجاع القاعدة: %1</translation>
    </message>
    <message>
        <source>La base endommagée qu&apos;elle remplace est gardée sous le nom %1.</source>
        <translation>القاعدة التالفة التي تم استبدالها محفوظة باسم %1.</translation>
    </message>
    <message>
        <source>La base %1 est saine.</source>
        <translation>قاعدة البيانات %1 سليمة.</translation>
    </message>
</context>
<context>
    <name>shell::SingleInstance</name>
    <message>
        <source>Tavorin est ouvert sur le dossier de travail %1 : fermez-le avant de recommencer.</source>
        <translation>برنامج Tavorin مفتوح على مجلد العمل %1: أغلقه قبل إعادة المحاولة.</translation>
    </message>
</context>
<context>
    <name>shell::language</name>
    <message>
        <source>Le fichier de langue %1 est introuvable : Tavorin démarre en français.</source>
        <translation>ملف اللغة %1 غير موجود: سيبدأ Tavorin باللغة الفرنسية.</translation>
    </message>
    <message>
        <source>Le fichier de langue %1 ne peut pas être lu (%2) : Tavorin démarre en français.</source>
        <translation>تتعذّر قراءة ملف اللغة %1 (%2): سيبدأ Tavorin باللغة الفرنسية.</translation>
    </message>
    <message>
        <source>Le fichier de langue %1 est vide : Tavorin démarre en français.</source>
        <translation>ملف اللغة %1 فارغ: سيبدأ Tavorin باللغة الفرنسية.</translation>
    </message>
    <message>
        <source>Le fichier de langue %1 ne peut pas être écrit : %2</source>
        <translation>تتعذّر الكتابة في ملف اللغة %1: %2</translation>
    </message>
</context>
<context>
    <name>staff::JournalList</name>
    <message>
        <source>Ajout</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Suppression</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Date et heure</source>
        <translation>التاريخ والساعة</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>المستخدم</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>الجدول</translation>
    </message>
    <message>
        <source>Clé</source>
        <translation>المفتاح</translation>
    </message>
    <message>
        <source>Opération</source>
        <translation>العملية</translation>
    </message>
</context>
<context>
    <name>staff::JournalReport</name>
    <message>
        <source>Le journal choisi compte %1 modifications : au-delà de %2, il ne s&apos;imprime pas. Réduisez la période ou choisissez un utilisateur, une table ou une clé.</source>
        <translation>يضم السجل المختار %1 تعديلا: لا يطبع السجل إذا تجاوز %2 تعديلا. قلّص الفترة أو اختر مستخدما أو جدولا أو مفتاحا.</translation>
    </message>
    <message>
        <source>Aucune modification ne répond à ce filtre : rien à imprimer.</source>
        <translation>لا يوجد أي تعديل يوافق هذا الاختيار: لا شيء للطباعة.</translation>
    </message>
    <message>
        <source>(personne)</source>
        <translation>(لا أحد)</translation>
    </message>
    <message>
        <source>(tous)</source>
        <translation>(الكل)</translation>
    </message>
    <message>
        <source>(toutes)</source>
        <translation>(كل الجداول)</translation>
    </message>
</context>
<context>
    <name>staff::JournalScreen</name>
    <message>
        <source>Journal des modifications</source>
        <translation>سجل التعديلات</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>(tous)</source>
        <translation>(الكل)</translation>
    </message>
    <message>
        <source>(personne)</source>
        <translation>(لا أحد)</translation>
    </message>
    <message>
        <source>(toutes)</source>
        <translation>(كل الجداول)</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>المستخدم</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>الجدول</translation>
    </message>
    <message>
        <source>Clé</source>
        <translation>المفتاح</translation>
    </message>
    <message>
        <source>Nombre de modifications : %1</source>
        <translation>عدد التعديلات: %1</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>العمود</translation>
    </message>
    <message>
        <source>Avant</source>
        <translation>قبل</translation>
    </message>
    <message>
        <source>Après</source>
        <translation>بعد</translation>
    </message>
    <message>
        <source>%1 de %2 · %3</source>
        <translation>%1 في الجدول %2 · %3</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
</context>
<context>
    <name>staff::Rights</name>
    <message>
        <source>Seul un gérant peut supprimer un contrat.</source>
        <translation>حذف العقد من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut supprimer un client.</source>
        <translation>حذف الزبون من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut supprimer une entreprise.</source>
        <translation>حذف المؤسسة من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut supprimer une facture.</source>
        <translation>حذف الفاتورة من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut supprimer une dépense.</source>
        <translation>حذف المصروف من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut restaurer une archive.</source>
        <translation>استرجاع الأرشيف من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut consulter les charges.</source>
        <translation>الاطلاع على الأعباء من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut consulter les statistiques.</source>
        <translation>الاطلاع على الإحصائيات من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut modifier les informations de l&apos;agence.</source>
        <translation>تعديل معلومات الوكالة من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut modifier les modèles d&apos;impression.</source>
        <translation>تعديل نماذج الطباعة من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut gérer les utilisateurs.</source>
        <translation>تسيير المستخدمين من صلاحيات المسيّر وحده.</translation>
    </message>
    <message>
        <source>Seul un gérant peut consulter le journal des modifications.</source>
        <translation>الاطلاع على سجل التعديلات من صلاحيات المسيّر وحده.</translation>
    </message>
</context>
<context>
    <name>staff::SignInDialog</name>
    <message>
        <source>Connexion</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Base %1 : identifiez-vous.</source>
        <translation>القاعدة %1: عرّف بنفسك.</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>دخول</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>staff::SignInGate</name>
    <message numerus="yes">
        <source>Trop d&apos;essais manqués : attendez %n seconde(s) avant le prochain essai.</source>
        <translation>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saisissez votre nom d&apos;utilisateur.</source>
        <translation>أدخل اسم المستخدم.</translation>
    </message>
    <message numerus="yes">
        <source>Nom ou mot de passe incorrect. Trop d&apos;essais manqués : attendez %n seconde(s) avant le prochain essai.</source>
        <translation>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
            <numerusform>الاسم أو كلمة المرور غير صحيحة. محاولات فاشلة كثيرة: انتظر %n ثانية قبل المحاولة التالية.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nom ou mot de passe incorrect.</source>
        <translation>الاسم أو كلمة المرور غير صحيحة.</translation>
    </message>
</context>
<context>
    <name>staff::Users</name>
    <message>
        <source>Gérant</source>
        <translation>مسيّر</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>عون</translation>
    </message>
    <message>
        <source>La liste des utilisateurs ne peut pas être lue : %1</source>
        <translation>تعذّرت قراءة قائمة المستخدمين: %1</translation>
    </message>
    <message>
        <source>Le mot de passe de l&apos;utilisateur %1 n&apos;est pas un mot de passe enregistré par le programme.</source>
        <translation>كلمة مرور المستخدم %1 ليست كلمة مرور سجّلها البرنامج.</translation>
    </message>
    <message>
        <source>Aucun gérant actif ne reste parmi les utilisateurs.</source>
        <translation>لم يبق أي مسيّر نشط بين المستخدمين.</translation>
    </message>
    <message>
        <source>Les utilisateurs de cette base ont été effacés hors du programme.</source>
        <translation>حُذف مستخدمو هذه القاعدة خارج البرنامج.</translation>
    </message>
    <message>
        <source>Saisissez le nom de l&apos;utilisateur.</source>
        <translation>أدخل اسم المستخدم.</translation>
    </message>
    <message>
        <source>Le nom d&apos;un utilisateur compte au plus %1 caractères.</source>
        <translation>لا يتجاوز اسم المستخدم %1 حرفًا.</translation>
    </message>
    <message>
        <source>L&apos;utilisateur %1 existe déjà.</source>
        <translation>المستخدم %1 موجود من قبل.</translation>
    </message>
    <message>
        <source>Le mot de passe doit compter au moins %1 caractères.</source>
        <translation>يجب أن تتكون كلمة المرور من %1 أحرف على الأقل.</translation>
    </message>
    <message>
        <source>Le premier utilisateur doit être un gérant actif.</source>
        <translation>يجب أن يكون المستخدم الأول مسيّرًا نشطًا.</translation>
    </message>
    <message>
        <source>Le mot de passe n&apos;a pas pu être chiffré (mémoire insuffisante).</source>
        <translation>تعذّر تشفير كلمة المرور (الذاكرة غير كافية).</translation>
    </message>
    <message>
        <source>L&apos;utilisateur %1 n&apos;existe pas.</source>
        <translation>المستخدم %1 غير موجود.</translation>
    </message>
    <message>
        <source>%1 est le dernier gérant actif : l&apos;agence ne pourrait plus gérer ses utilisateurs. Nommez d&apos;abord un autre gérant.</source>
        <translation>%1 هو آخر مسيّر نشط: لن تتمكن الوكالة من تسيير مستخدميها. عيّن مسيّرًا آخر أولًا.</translation>
    </message>
    <message>
        <source>%1 La base est ouverte en lecture seule, sans gérant : restaurez-la depuis une archive.</source>
        <translation>%1 فُتحت القاعدة للقراءة فقط، دون مسيّر: استرجعها من أرشيف.</translation>
    </message>
</context>
<context>
    <name>staff::UsersDialog</name>
    <message>
        <source>Utilisateurs</source>
        <translation>المستخدمون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Rôle</source>
        <translation>الدور</translation>
    </message>
    <message>
        <source>Actif</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Peut se connecter</source>
        <translation>يمكنه الدخول</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>التأكيد</translation>
    </message>
    <message>
        <source>Laissez le mot de passe vide pour garder celui de l&apos;utilisateur.</source>
        <translation>اترك كلمة المرور فارغة للإبقاء على كلمة مرور المستخدم.</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Les deux mots de passe ne sont pas les mêmes.</source>
        <translation>كلمتا المرور غير متطابقتين.</translation>
    </message>
    <message>
        <source>L&apos;utilisateur %1 n&apos;existe pas.</source>
        <translation>المستخدم %1 غير موجود.</translation>
    </message>
</context>
<context>
    <name>store::ArchiveDialog</name>
    <message>
        <source>Archivage</source>
        <translation>الأرشفة</translation>
    </message>
    <message>
        <source>Archiver</source>
        <translation>أرشفة</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>العودة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Choisissez un emplacement pour l&apos;information</source>
        <translation>اختر مكانا لحفظ المعلومات</translation>
    </message>
    <message>
        <source>Nous avons enregistré avec succès</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
    <message>
        <source>Quitte le programme sans archiver</source>
        <translation>يغلق البرنامج دون أرشفة</translation>
    </message>
</context>
<context>
    <name>store::Base</name>
    <message>
        <source>Ce fichier n&apos;est pas une base de Tavorin : il y manque les tables %1.</source>
        <translation>هذا الملف ليس قاعدة بيانات Tavorin: تنقصه الجداول %1.</translation>
    </message>
    <message>
        <source>Cette base a été créée par une version plus récente de Tavorin.</source>
        <translation>أُنشئت قاعدة البيانات هذه بإصدار أحدث من Tavorin.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;existe pas.</source>
        <translation>الملف %1 غير موجود.</translation>
    </message>
    <message>
        <source>%1 est un dossier, pas une base de données.</source>
        <translation>%1 مجلد وليس قاعدة بيانات.</translation>
    </message>
    <message>
        <source>%1 est une base Access de l&apos;ancien programme : elle ne peut pas être ouverte. Créez une nouvelle base avec « Nouveau dossier ».</source>
        <translation>%1 قاعدة بيانات Access من البرنامج القديم: لا يمكن فتحها. أنشئ قاعدة بيانات جديدة بواسطة « ملف جديد ».</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas une base de données de Tavorin.</source>
        <translation>الملف %1 ليس قاعدة بيانات Tavorin.</translation>
    </message>
    <message>
        <source>La base %1 n&apos;a pas pu être ouverte : %2</source>
        <translation>تعذّر فتح قاعدة البيانات %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu : %2</source>
        <translation>لا يمكن قراءة الملف %1: %2</translation>
    </message>
    <message>
        <source>La base %1 est endommagée : %2. Elle ne peut pas être ouverte ; restaurez-la depuis une archive avec « Restaurer les données ».</source>
        <translation>قاعدة البيانات %1 تالفة: %2. لا يمكن فتحها؛ استرجعها من أرشيف بواسطة « استرجاع البيانات ».</translation>
    </message>
    <message>
        <source>son contenu ne peut pas être lu</source>
        <translation>لا يمكن قراءة محتواها</translation>
    </message>
    <message>
        <source>la vérification de ses pages a trouvé des erreurs</source>
        <translation>كشف فحص صفحاتها عن أخطاء</translation>
    </message>
    <message>
        <source>la table %1 n&apos;a plus la colonne %2</source>
        <translation>لم يعد الجدول %1 يحتوي على العمود %2</translation>
    </message>
    <message>
        <source>la table %1 n&apos;a plus les colonnes %2</source>
        <translation>لم يعد الجدول %1 يحتوي على الأعمدة %2</translation>
    </message>
    <message>
        <source>la table %1 a changé le type de ses colonnes %2</source>
        <translation>تغيّر نوع الأعمدة %2 في الجدول %1</translation>
    </message>
    <message>
        <source>la base a été interrompue pendant une écriture et ne peut pas être remise en état tant qu&apos;elle est en lecture seule ; rendez le fichier et son dossier modifiables, puis rouvrez-la.</source>
        <translation>انقطعت كتابة في قاعدة البيانات ولا يمكن إصلاحها ما دامت للقراءة فقط؛ اجعل الملف ومجلده قابلين للتعديل، ثم أعد فتحها.</translation>
    </message>
    <message>
        <source>une valeur ne respecte pas les règles de la base (longueur, date ou plage de valeurs).</source>
        <translation>قيمة لا تحترم قواعد قاعدة البيانات (الطول أو التاريخ أو مجال القيم).</translation>
    </message>
    <message>
        <source>une autre fiche porte déjà ce code.</source>
        <translation>هذا الرمز مستعمل في بطاقة أخرى.</translation>
    </message>
    <message>
        <source>une valeur obligatoire manque.</source>
        <translation>قيمة إلزامية ناقصة.</translation>
    </message>
    <message>
        <source>le disque est plein ; libérez de la place, puis recommencez.</source>
        <translation>القرص ممتلئ؛ حرّر بعض المساحة ثم أعد المحاولة.</translation>
    </message>
    <message>
        <source>la base est en lecture seule : elle peut être consultée, mais rien ne peut y être enregistré.</source>
        <translation>قاعدة البيانات للقراءة فقط: يمكن الاطلاع عليها، لكن لا يمكن حفظ أي شيء فيها.</translation>
    </message>
    <message>
        <source>la base est endommagée ; restaurez-la depuis une archive avec « Restaurer les données ».</source>
        <translation>قاعدة البيانات تالفة؛ استرجعها من أرشيف بواسطة « استرجاع البيانات ».</translation>
    </message>
    <message>
        <source>la base est occupée par un autre programme ; réessayez dans un instant.</source>
        <translation>قاعدة البيانات مشغولة ببرنامج آخر؛ أعد المحاولة بعد لحظة.</translation>
    </message>
    <message>
        <source>la base a refusé une valeur contraire à ses règles.</source>
        <translation>رفضت قاعدة البيانات قيمة مخالفة لقواعدها.</translation>
    </message>
    <message>
        <source>le disque n&apos;a pas pu être lu ou écrit (erreur d&apos;entrée-sortie) ; vérifiez-le, puis recommencez.</source>
        <translation>تعذّرت القراءة من القرص أو الكتابة عليه (خطأ إدخال/إخراج)؛ افحصه ثم أعد المحاولة.</translation>
    </message>
    <message>
        <source>le fichier de la base ou son journal n&apos;a pas pu être ouvert ; vérifiez que son dossier existe et qu&apos;il est modifiable.</source>
        <translation>تعذّر فتح ملف قاعدة البيانات أو سجلّها؛ تحقّق من وجود مجلدها ومن أنه قابل للتعديل.</translation>
    </message>
    <message>
        <source>la base a renvoyé une erreur inattendue.</source>
        <translation>أعادت قاعدة البيانات خطأً غير متوقَّع.</translation>
    </message>
    <message>
        <source>la base a renvoyé une erreur inattendue (code %1).</source>
        <translation>أعادت قاعدة البيانات خطأً غير متوقَّع (الرمز %1).</translation>
    </message>
    <message>
        <source>le disque est en lecture seule.</source>
        <translation>القرص للقراءة فقط.</translation>
    </message>
    <message>
        <source>l&apos;accès est refusé ; vérifiez les droits sur le fichier et sur son dossier.</source>
        <translation>الوصول مرفوض؛ تحقّق من الصلاحيات على الملف وعلى مجلده.</translation>
    </message>
    <message>
        <source>le nom est trop long pour le disque.</source>
        <translation>الاسم أطول مما يقبله القرص.</translation>
    </message>
    <message>
        <source>le fichier ou son dossier n&apos;existe plus.</source>
        <translation>الملف أو مجلده لم يعد موجودًا.</translation>
    </message>
    <message>
        <source>le disque n&apos;a pas pu être lu ou écrit (erreur d&apos;entrée-sortie).</source>
        <translation>تعذّرت القراءة من القرص أو الكتابة عليه (خطأ إدخال/إخراج).</translation>
    </message>
    <message>
        <source>le fichier est trop grand pour ce disque.</source>
        <translation>الملف أكبر مما يقبله هذا القرص.</translation>
    </message>
    <message>
        <source>le fichier est occupé par un autre programme.</source>
        <translation>الملف مشغول ببرنامج آخر.</translation>
    </message>
    <message>
        <source>c&apos;est un dossier.</source>
        <translation>إنه مجلد.</translation>
    </message>
    <message>
        <source>le système a refusé l&apos;opération.</source>
        <translation>رفض النظام العملية.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier : c&apos;est un périphérique du système.</source>
        <translation>%1 ليس ملفًا: إنه جهاز من أجهزة النظام.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier : c&apos;est un tube de communication entre programmes (FIFO).</source>
        <translation>%1 ليس ملفًا: إنه أنبوب اتصال بين البرامج (FIFO).</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier : c&apos;est une prise de communication entre programmes (socket).</source>
        <translation>%1 ليس ملفًا: إنه مقبس اتصال بين البرامج (socket).</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier ordinaire.</source>
        <translation>%1 ليس ملفًا عاديًا.</translation>
    </message>
    <message>
        <source>La base %1 a été interrompue pendant une écriture et n&apos;a pas pu être remise en état : %2</source>
        <translation>انقطعت كتابة في قاعدة البيانات %1 وتعذّر إصلاحها: %2</translation>
    </message>
    <message>
        <source>La base %1 est en lecture seule : vous pouvez la consulter, mais rien ne pourra y être enregistré. Pour y travailler, rendez le fichier et son dossier modifiables, puis rouvrez-la.</source>
        <translation>قاعدة البيانات %1 للقراءة فقط: يمكنك الاطلاع عليها، لكن لن يُحفظ فيها أي شيء. للعمل عليها، اجعل الملف ومجلده قابلين للتعديل، ثم أعد فتحها.</translation>
    </message>
    <message>
        <source>l&apos;archive est endommagée (%1) ; choisissez-en une autre.</source>
        <translation>الأرشيف تالف (%1)؛ اختر أرشيفًا آخر.</translation>
    </message>
    <message>
        <source>l&apos;archive n&apos;a pas pu être lue : %1</source>
        <translation>تعذّرت قراءة الأرشيف: %1</translation>
    </message>
    <message>
        <source>l&apos;archive contient ce que Tavorin n&apos;a pas créé (%1).</source>
        <translation>الأرشيف يحتوي على عناصر لم يُنشئها Tavorin (%1).</translation>
    </message>
    <message>
        <source>La base %1 contient ce que Tavorin n&apos;a pas créé (%2) : elle ne peut pas être ouverte. Restaurez-la depuis une archive avec « Restaurer les données ».</source>
        <translation>قاعدة البيانات %1 تحتوي على عناصر لم يُنشئها Tavorin (%2): لا يمكن فتحها. استرجعها من أرشيف بواسطة « استرجاع البيانات ».</translation>
    </message>
    <message>
        <source>La base %1 du serveur est en lecture seule pour ce compte : vous pouvez la consulter, mais rien ne pourra y être enregistré.</source>
        <translation>قاعدة البيانات %1 على الخادم للقراءة فقط لهذا الحساب: يمكنك الاطلاع عليها، لكن لن يُحفظ فيها أي شيء.</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;a pas pu être ouverte : %2</source>
        <translation>تعذّر فتح قاعدة البيانات %1 على الخادم: %2</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas complète : la table %2 n&apos;a pas les colonnes %3.</source>
        <translation>قاعدة البيانات %1 على الخادم ناقصة: الجدول %2 لا يحتوي على الأعمدة %3.</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas complète : la table %2 a changé le type de ses colonnes %3.</source>
        <translation>قاعدة البيانات %1 على الخادم ناقصة: تغيّر نوع الأعمدة %3 في الجدول %2.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nom de service de connexion : il ne peut contenir que des lettres sans accent, des chiffres, « _ », « - » et « . ».</source>
        <translation>« %1 » ليس اسم خدمة اتصال: لا يحتوي إلا على حروف لاتينية دون نبرات وأرقام و« _ » و« - » و« . ».</translation>
    </message>
    <message>
        <source>Le pilote PostgreSQL de Qt n&apos;est pas installé sur cet ordinateur (paquet libqt6sql6-psql) : les bases du serveur ne peuvent pas être ouvertes.</source>
        <translation>مشغّل PostgreSQL الخاص بـ Qt غير مثبّت على هذا الحاسوب (الحزمة libqt6sql6-psql): لا يمكن فتح قواعد البيانات على الخادم.</translation>
    </message>
    <message>
        <source>La base %1 du serveur est vide : créez-y les tables avec « Nouvelle base sur le serveur… ».</source>
        <translation>قاعدة البيانات %1 على الخادم فارغة: أنشئ فيها الجداول بواسطة « قاعدة جديدة على الخادم… ».</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas une base de Tavorin : il y manque les tables %2.</source>
        <translation>قاعدة البيانات %1 على الخادم ليست قاعدة Tavorin: تنقصها الجداول %2.</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas une base de Tavorin : elle ne dit pas sa version.</source>
        <translation>قاعدة البيانات %1 على الخادم ليست قاعدة Tavorin: لا تذكر إصدارها.</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas une base de Tavorin : elle dit la version %2.</source>
        <translation>قاعدة البيانات %1 على الخادم ليست قاعدة Tavorin: تذكر الإصدار %2.</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;a pas pu être créée : %2</source>
        <translation>تعذّر إنشاء قاعدة البيانات %1 على الخادم: %2</translation>
    </message>
    <message>
        <source>La base %1 du serveur n&apos;est pas vide : les tables d&apos;une nouvelle base ne peuvent être créées que dans une base vide.</source>
        <translation>قاعدة البيانات %1 على الخادم ليست فارغة: لا تُنشأ جداول قاعدة جديدة إلا في قاعدة فارغة.</translation>
    </message>
    <message>
        <source>un autre poste enregistrait en même temps ; rien n&apos;a été enregistré, réessayez.</source>
        <translation>كان مركز آخر يحفظ في الوقت نفسه؛ لم يُحفظ أي شيء، أعد المحاولة.</translation>
    </message>
    <message>
        <source>le serveur ne permet à ce compte que de consulter la base : rien ne peut y être enregistré.</source>
        <translation>لا يسمح الخادم لهذا الحساب إلا بالاطلاع على القاعدة: لا يمكن حفظ أي شيء فيها.</translation>
    </message>
    <message>
        <source>le disque du serveur est plein ; rien n&apos;a été enregistré.</source>
        <translation>قرص الخادم ممتلئ؛ لم يُحفظ أي شيء.</translation>
    </message>
    <message>
        <source>le serveur a refusé l&apos;utilisateur ou le mot de passe ; vérifiez le fichier ~/.pgpass de ce compte.</source>
        <translation>رفض الخادم المستخدم أو كلمة المرور؛ تحقّق من الملف ~/.pgpass لهذا الحساب.</translation>
    </message>
    <message>
        <source>la base nommée par ce service n&apos;existe pas sur le serveur.</source>
        <translation>قاعدة البيانات التي تسمّيها هذه الخدمة غير موجودة على الخادم.</translation>
    </message>
    <message>
        <source>la connexion au serveur a été perdue ; rien n&apos;a été enregistré. Rouvrez la base quand le serveur répond de nouveau.</source>
        <translation>انقطع الاتصال بالخادم؛ لم يُحفظ أي شيء. أعد فتح القاعدة عندما يستجيب الخادم من جديد.</translation>
    </message>
    <message>
        <source>le serveur a trouvé la base endommagée ; prévenez son administrateur.</source>
        <translation>وجد الخادم القاعدة تالفة؛ أبلغ مسؤوله.</translation>
    </message>
    <message>
        <source>le serveur a renvoyé une erreur inattendue (code %1).</source>
        <translation>أعاد الخادم خطأً غير متوقَّع (الرمز %1).</translation>
    </message>
    <message>
        <source>ce service de connexion n&apos;est décrit ni dans ~/.pg_service.conf ni dans le pg_service.conf du système.</source>
        <translation>خدمة الاتصال هذه غير موصوفة لا في ~/.pg_service.conf ولا في ملف pg_service.conf الخاص بالنظام.</translation>
    </message>
    <message>
        <source>le serveur ne répond pas ; vérifiez qu&apos;il est démarré et que le réseau fonctionne, puis recommencez.</source>
        <translation>الخادم لا يستجيب؛ تحقّق من أنه يعمل ومن أن الشبكة تعمل، ثم أعد المحاولة.</translation>
    </message>
</context>
<context>
    <name>store::Catalogue</name>
    <message>
        <source>Le nom de la base est vide.</source>
        <translation>اسم قاعدة البيانات فارغ.</translation>
    </message>
    <message>
        <source>Le nom « %1 » contient le caractère « %2 », qu&apos;un nom de fichier ne peut pas contenir.</source>
        <translation>يحتوي الاسم « %1 » على الحرف « %2 »، وهو حرف لا يجوز في اسم ملف.</translation>
    </message>
    <message>
        <source>« %1 » ne peut pas servir de nom de fichier.</source>
        <translation>لا يمكن استعمال « %1 » اسمًا لملف.</translation>
    </message>
    <message>
        <source>Le modèle de base location.NEW manquait : il a été refait à partir du schéma du programme.</source>
        <translation>كان نموذج قاعدة البيانات location.NEW مفقودًا: أُعيد إنشاؤه انطلاقًا من مخطط البرنامج.</translation>
    </message>
    <message>
        <source>Le dossier %1 ne peut pas être créé.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>Le modèle %1 manque et n&apos;a pas pu être refait : %2</source>
        <translation>النموذج %1 مفقود وتعذّرت إعادة إنشائه: %2</translation>
    </message>
    <message>
        <source>%1 n&apos;a pas pu être supprimé.</source>
        <translation>تعذّر حذف %1.</translation>
    </message>
    <message>
        <source>Cette base de données existe déjà</source>
        <translation>قاعدة البيانات هذه موجودة مسبقًا</translation>
    </message>
    <message>
        <source>%1 ne peut pas être lu : %2</source>
        <translation>لا يمكن قراءة %1: %2</translation>
    </message>
    <message>
        <source>le fichier %1 existe déjà.</source>
        <translation>الملف %1 موجود مسبقًا.</translation>
    </message>
    <message>
        <source>Le journal %1, resté sans sa base, ne peut pas être supprimé : %2</source>
        <translation>لا يمكن حذف السجلّ %1 الذي بقي دون قاعدة بياناته: %2</translation>
    </message>
    <message>
        <source>Le nom contient un caractère incomplet (une moitié de paire UTF-16), qu&apos;un nom de fichier ne peut pas garder.</source>
        <translation>يحتوي الاسم على محرف ناقص (نصف زوج UTF-16) لا يمكن أن يحتفظ به اسم ملف.</translation>
    </message>
    <message>
        <source>« %1 » est un nom que Windows réserve à un périphérique : il ne peut pas servir de nom de fichier.</source>
        <translation>« %1 » اسم يحجزه Windows لجهاز: لا يمكن استعماله اسمًا لملف.</translation>
    </message>
    <message>
        <source>Le nom de la base est trop long : il occupe %1 octets sur le disque, %2 au plus sont possibles (une lettre latine en occupe un, une lettre accentuée ou arabe deux).</source>
        <translation>اسم قاعدة البيانات طويل جدًا: يشغل %1 بايت على القرص، والحد الأقصى %2 (الحرف اللاتيني يشغل بايتًا واحدًا، والحرف العربي أو ذو العلامة يشغل بايتين).</translation>
    </message>
    <message>
        <source>%1 n&apos;a pas pu être écrit : %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>La base %1 n&apos;a pas pu être créée : %2</source>
        <translation>تعذّر إنشاء قاعدة البيانات %1: %2</translation>
    </message>
    <message>
        <source>La copie %1 n&apos;a pas pu être faite : %2</source>
        <translation>تعذّر إنجاز النسخة %1: %2</translation>
    </message>
    <message>
        <source>%1 n&apos;a pas pu être renommé : %2</source>
        <translation>تعذّرت إعادة تسمية %1: %2</translation>
    </message>
    <message>
        <source>%1 n&apos;a pas pu être supprimé : %2</source>
        <translation>تعذّر حذف %1: %2</translation>
    </message>
</context>
<context>
    <name>store::CatalogueDialog</name>
    <message>
        <source>Base</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>فتح...</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>ملف جديد</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Le dossier %1 ne peut pas être créé.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>Base ouverte</source>
        <translation>قاعدة البيانات المفتوحة</translation>
    </message>
    <message>
        <source>Saisser le nom de dossie</source>
        <translation>أدخل اسم الملف</translation>
    </message>
    <message>
        <source>Dossier non trovier.. Crée dossier</source>
        <translation>الملف غير موجود.. أنشئ ملفًا</translation>
    </message>
    <message>
        <source>La base ouverte ne peut être ni renommée ni supprimée.</source>
        <translation>لا يمكن إعادة تسمية قاعدة البيانات المفتوحة ولا حذفها.</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>Nouveau nom :</source>
        <translation>الاسم الجديد:</translation>
    </message>
    <message>
        <source>Supprimer définitivement « %1 » ? Ses données seront perdues.</source>
        <translation>هل تريد حذف « %1 » نهائيًا؟ ستضيع كل بياناته.</translation>
    </message>
    <message>
        <source>Renommer...</source>
        <translation>إعادة التسمية...</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Ouvrez une base ou créez-en une nouvelle ; « Quitter » ferme le programme.</source>
        <translation>افتح قاعدة بيانات أو أنشئ قاعدة جديدة؛ « خروج » يغلق البرنامج.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>store::FolderLock</name>
    <message>
        <source>Le dossier de travail %1 ne peut pas être réservé à ce programme (fichier %2) : %3</source>
        <translation>تعذر حجز مجلد العمل %1 لهذا البرنامج (الملف %2): %3</translation>
    </message>
</context>
<context>
    <name>store::RestoreDialog</name>
    <message>
        <source>Restauration</source>
        <translation>الاسترجاع</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>استرجاع</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Restauration des données</source>
        <translation>استرجاع البيانات</translation>
    </message>
    <message>
        <source>Vous devez choisir l&apos;archive appropriée pour la recherche d&apos;information complète</source>
        <translation>يجب اختيار الأرشيف المناسب لاسترجاع المعلومات كاملة</translation>
    </message>
    <message>
        <source>voulez vous  Restauration des données </source>
        <translation>هل تريد استرجاع البيانات؟</translation>
    </message>
    <message>
        <source>Extraction de l&apos;information a bien été</source>
        <translation>تم استرجاع المعلومات بنجاح</translation>
    </message>
</context>
<context>
    <name>store::Safekeeping</name>
    <message>
        <source>ses pages sont endommagées.</source>
        <translation>صفحاته تالفة.</translation>
    </message>
    <message>
        <source>Le dossier %1 ne peut pas être créé.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 ne peut pas devenir %2 : %3</source>
        <translation>تعذر تحويل الأرشيف %1 إلى %2: %3</translation>
    </message>
    <message>
        <source>L&apos;archive n&apos;a pas pu être écrite : %1</source>
        <translation>تعذرت كتابة الأرشيف: %1</translation>
    </message>
    <message>
        <source>Le fichier %1, laissé par un compactage interrompu, ne peut pas être supprimé : %2</source>
        <translation>تعذر حذف الملف %1 المتبقي من ضغط متوقف: %2</translation>
    </message>
    <message>
        <source>La copie de sécurité de la base %1 n&apos;a pas pu être faite : %2</source>
        <translation>تعذر إنشاء النسخة الاحتياطية للقاعدة %1: %2</translation>
    </message>
    <message>
        <source>La base %1 n&apos;a pas pu être compactée : %2</source>
        <translation>تعذر ضغط القاعدة %1: %2</translation>
    </message>
    <message>
        <source>la copie compactée n&apos;a pas pu être mise sur le disque.</source>
        <translation>تعذر حفظ النسخة المضغوطة على القرص.</translation>
    </message>
    <message>
        <source>Aucune base n&apos;est ouverte : il n&apos;y a rien à remplacer.</source>
        <translation>لا توجد قاعدة مفتوحة: لا شيء لاستبداله.</translation>
    </message>
    <message>
        <source>%1 ne peut pas être restauré : %2</source>
        <translation>تعذر استرجاع %1: %2</translation>
    </message>
    <message>
        <source>la copie de sécurité de la base n&apos;a pas pu être faite : %1</source>
        <translation>تعذر إنشاء النسخة الاحتياطية للقاعدة: %1</translation>
    </message>
    <message>
        <source>L&apos;archive %1 ne peut pas être remplacée : ce n&apos;est pas un fichier d&apos;archive (un dossier ou un lien en a pris le nom). Aucune archive n&apos;a été touchée.</source>
        <translation>تعذر استبدال الأرشيف %1: ليس ملف أرشيف (مجلد أو رابط أخذ اسمه). لم يُغيَّر أي أرشيف.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 a été écrite le %2, plus tard que l&apos;heure de cet ordinateur (%3) : son horloge semble fausse. Aucune archive n&apos;a été touchée ; remettez l&apos;ordinateur à l&apos;heure, puis recommencez.</source>
        <translation>كُتب الأرشيف %1 في %2، أي بعد الوقت الحالي لهذا الحاسوب (%3): يبدو أن ساعته غير مضبوطة. لم يُغيَّر أي أرشيف؛ اضبط ساعة الحاسوب ثم أعد المحاولة.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 ne peut pas être remplacée : %2</source>
        <translation>تعذر استبدال الأرشيف %1: %2</translation>
    </message>
    <message>
        <source>L&apos;archive %1 ne peut pas être nommée : %2</source>
        <translation>تعذرت تسمية الأرشيف %1: %2</translation>
    </message>
    <message>
        <source>la copie n&apos;a pas pu être mise sur le disque.</source>
        <translation>تعذر حفظ النسخة على القرص.</translation>
    </message>
    <message>
        <source>La base %1 n&apos;a pas pu être vérifiée : %2</source>
        <translation>تعذّر فحص قاعدة البيانات %1: %2</translation>
    </message>
    <message>
        <source>La base %1 est endommagée : la vérification complète de ses pages a trouvé des erreurs. Restaurez-la depuis une archive.</source>
        <translation>قاعدة البيانات %1 تالفة: وجد الفحص الكامل لصفحاتها أخطاء. استرجعها من أرشيف.</translation>
    </message>
    <message>
        <source>la copie de la base ne peut pas être relue.</source>
        <translation>تعذّرت إعادة قراءة نسخة القاعدة.</translation>
    </message>
    <message>
        <source>la copie de la base n&apos;est pas complète.</source>
        <translation>نسخة القاعدة غير كاملة.</translation>
    </message>
</context>
<context>
    <name>store::Table</name>
    <message>
        <source>L&apos;enregistrement a échoué : %1</source>
        <translation>فشل الحفظ: %1</translation>
    </message>
    <message>
        <source>Cette fiche n&apos;existe plus.</source>
        <translation>هذه البطاقة لم تعد موجودة.</translation>
    </message>
    <message>
        <source>La suppression a échoué : %1</source>
        <translation>فشل الحذف: %1</translation>
    </message>
</context>
<context>
    <name>store::TableDescription</name>
    <message>
        <source>« %1 » : un chiffre au plus.</source>
        <translation>« %1 »: رقم واحد على الأكثر.</translation>
    </message>
    <message>
        <source>« %1 » : deux chiffres au plus.</source>
        <translation>« %1 »: رقمان على الأكثر.</translation>
    </message>
    <message>
        <source>« %1 » : %2 chiffres au plus.</source>
        <translation>« %1 »: %2 أرقام على الأكثر.</translation>
    </message>
    <message>
        <source>« %1 » : %2 caractères au plus.</source>
        <translation>« %1 »: %2 حرفا على الأكثر.</translation>
    </message>
    <message>
        <source>« %1 » : %2 n&apos;est pas un nombre entier.</source>
        <translation>« %1 »: %2 ليس عددا صحيحا.</translation>
    </message>
    <message>
        <source>« %1 » : %2 n&apos;est pas un montant.</source>
        <translation>« %1 »: %2 ليس مبلغا.</translation>
    </message>
    <message>
        <source>« %1 » : « %2 » n&apos;est pas une date.</source>
        <translation>« %1 »: « %2 » ليس تاريخا.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un champ de cette fiche.</source>
        <translation>« %1 » ليس حقلا في هذه البطاقة.</translation>
    </message>
    <message>
        <source>« %1 » : %2 a des centimes ; ce montant se compte en dinars entiers.</source>
        <translation>« %1 »: المبلغ %2 يحتوي على سنتيمات؛ هذا المبلغ يُحسب بالدينار الصحيح.</translation>
    </message>
    <message>
        <source>« %1 » : choisissez l&apos;une des valeurs proposées.</source>
        <translation>« %1 »: اختر إحدى القيم المقترحة.</translation>
    </message>
</context>
<context>
    <name>store::Transaction</name>
    <message>
        <source>Aucune base n&apos;est ouverte.</source>
        <translation>لا توجد قاعدة بيانات مفتوحة.</translation>
    </message>
    <message>
        <source>L&apos;écriture n&apos;a pas pu commencer : %1</source>
        <translation>تعذّر بدء الكتابة: %1</translation>
    </message>
</context>
<context>
    <name>store::schema</name>
    <message>
        <source>Le fichier %1 existe déjà.</source>
        <translation>الملف %1 موجود مسبقًا.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1.</source>
        <translation>تتعذّر كتابة %1.</translation>
    </message>
    <message>
        <source>La base vide n&apos;a pas pu être créée : %1</source>
        <translation>تعذّر إنشاء قاعدة البيانات الفارغة: %1</translation>
    </message>
    <message>
        <source>sa version n&apos;a pas pu être lue (%1)</source>
        <translation>تعذّرت قراءة إصدارها (%1)</translation>
    </message>
    <message>
        <source>la mise à jour de la version %1 à la version %2 a échoué et rien n&apos;a été modifié (%3)</source>
        <translation>فشل تحديثها من الإصدار %1 إلى الإصدار %2 ولم يُغيَّر فيها شيء (%3)</translation>
    </message>
    <message>
        <source>le déclencheur %1</source>
        <translation>المشغّل %1</translation>
    </message>
    <message>
        <source>la vue %1</source>
        <translation>العرض %1</translation>
    </message>
    <message>
        <source>la table %1</source>
        <translation>الجدول %1</translation>
    </message>
    <message>
        <source>l&apos;index %1</source>
        <translation>الفهرس %1</translation>
    </message>
    <message>
        <source>l&apos;objet %1 (%2)</source>
        <translation>الكائن %1 (%2)</translation>
    </message>
    <message>
        <source>%1 (sa définition n&apos;est pas celle de Tavorin)</source>
        <translation>%1 (تعريفه ليس تعريف Tavorin)</translation>
    </message>
</context>
<context>
    <name>widgets::DateField</name>
    <message>
        <source>Effacer la date</source>
        <translation>مسح التاريخ</translation>
    </message>
    <message>
        <source>Auj.</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Date du jour</source>
        <translation>تاريخ اليوم</translation>
    </message>
</context>
<context>
    <name>widgets::EntryScreen</name>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>تعديل</translation>
    </message>
</context>
<context>
    <name>widgets::FieldPanel</name>
    <message>
        <source>« %1 » : %2 n&apos;est pas une date valide (jj/mm/aaaa).</source>
        <translation>« %1 »: %2 ليس تاريخا صالحا (يوم/شهر/سنة).</translation>
    </message>
    <message>
        <source>%1 caractères au plus.</source>
        <translation>%1 حرفا على الأكثر.</translation>
    </message>
</context>
<context>
    <name>widgets::ImageField</name>
    <message>
        <source>Pas de photo</source>
        <translation>لا توجد صورة</translation>
    </message>
</context>
<context>
    <name>widgets::ListPanel</name>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
</context>
<context>
    <name>widgets::PictureFile</name>
    <message>
        <source>Toutes les images (*.bmp *.png *.jpg *.jpeg)</source>
        <translation>كل الصور (*.bmp *.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Fichier image bmp (*.bmp)</source>
        <translation>ملف صورة bmp (*.bmp)</translation>
    </message>
    <message>
        <source>Image PNG ou JPEG (*.png *.jpg *.jpeg)</source>
        <translation>صورة PNG أو JPEG (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu.</source>
        <translation>تعذرت قراءة الملف %1.</translation>
    </message>
    <message>
        <source>L&apos;image %1 est trop grande : %2 Mo au plus.</source>
        <translation>الصورة %1 كبيرة جدا: %2 ميغابايت على الأكثر.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image : %1</source>
        <translation>هذا الملف ليس صورة: %1</translation>
    </message>
</context>
<context>
    <name>widgets::Prompter</name>
    <message>
        <source>Voulez-vous enregistrer les modifications ?</source>
        <translation>هل تريد حفظ التعديلات؟</translation>
    </message>
</context>
<context>
    <name>widgets::RecordGrid</name>
    <message>
        <source>Page précédente</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>الصفحة التالية</translation>
    </message>
</context>
</TS>

# Lays out the parts of the working folder that the user may edit: created when missing, never overwritten.
file(MAKE_DIRECTORY ${WORKDIR}/data)
if(NOT EXISTS ${WORKDIR}/LAN.DLL)
    file(WRITE ${WORKDIR}/LAN.DLL "FR\n")
endif()

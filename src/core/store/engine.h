#pragma once

namespace store {

// Where a base is kept: one SQLite file on this computer, or a database on a PostgreSQL server that several
// counters share.
enum class Engine { Sqlite, Postgres };

} // namespace store

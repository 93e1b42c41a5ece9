#pragma once
// Loads a table from a CSV file whose header names the table's columns.

#include "store/Banco.h"

#include <filesystem>

namespace tevora::store {

// Appends every record of `csv` to the table; returns the number of rows. Throws
// std::runtime_error naming the file and line for a header or record that does not fit.
long carregaCsv(Banco& banco, std::string_view tabela, const std::filesystem::path& csv);

} // namespace tevora::store

#pragma once
// The rows of a table being loaded, kept aside as a walk would read them back, so that a later
// walk in key order can take each row by its row id (from the index alone) instead of reading it
// from the table. They wait in a scratch file of the data folder; only the start of each row
// stays in memory (8 bytes a row).

#include "store/ArquivoAuxiliar.h"
#include "store/Registro.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::store {

class LinhasGuardadas {
public:
    explicit LinhasGuardadas(const std::filesystem::path& pasta);

    // Keeps a row just appended to the table (its row id set). Rows must come with consecutive
    // row ids; one that does not, or a failed write, leaves them incomplete.
    void guarda(const Registro& linha);
    // Whether exactly `linhas` rows are kept and can be read.
    bool prontas(std::int64_t linhas);
    // Fills `destino` (a row of the same table) with the row `rid`, as a walk reads it; false
    // when it cannot be read.
    bool le(std::int64_t rid, Registro& destino) const;

private:
    ArquivoAuxiliar arquivo_;
    bool completas_ = true;
    std::int64_t primeiro_ = 0;
    std::vector<std::uint64_t> inicios_;
    std::vector<std::string_view> vistas_;
    std::string escrita_;
    mutable std::string leitura_;
};

} // namespace tevora::store

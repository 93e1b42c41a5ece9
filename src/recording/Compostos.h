#pragma once
// The bond records of a file the analyser is to record again, composed while its rows are
// loaded into the work table: the recording then takes each one by its row id instead of reading
// the row back. They wait in a scratch file of the data folder.

#include "fileformat/Layout.h"
#include "store/ArquivoAuxiliar.h"
#include "store/Registro.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tevora::recording {

class RegistrosCompostos {
public:
    explicit RegistrosCompostos(const std::filesystem::path& pasta);

    // Keeps the record of a bond row just appended to the work table (its row id set). Rows must
    // come with consecutive row ids; one that does not, or a failed write, leaves them incomplete.
    void guarda(const store::Registro& vinculo);
    // Whether the records of exactly `linhas` rows are kept and can be read.
    bool prontos(std::int64_t linhas);
    // The record of the bond row `rid` (without its number and line break); false when it cannot
    // be read.
    bool le(std::int64_t rid, std::string& registro) const;

private:
    store::ArquivoAuxiliar arquivo_;
    bool completos_ = true;
    std::int64_t primeiro_ = 0, quantos_ = 0;
    fileformat::LayoutKivo layout_;
    std::vector<int> mapa_;
};

} // namespace tevora::recording

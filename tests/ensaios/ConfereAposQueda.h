#pragma once
// What a data folder must look like after a process working on it was killed at any moment.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tevora::teste {

// After the store's opening (which removes what dead processes left), every table and index file passes PRAGMA
// integrity_check (each opened as the store would, so that what the killed run left half-done is rolled back first),
// and every primary index holds exactly its table's keys and row ids. The faults found, one line each.
std::vector<std::string> ConfereAposQueda(const std::filesystem::path& pasta);

// Rows of the table in the folder; empty when its file does not exist.
std::optional<long> LinhasDe(const std::filesystem::path& pasta, const std::string& tabela);

// The declaration tables' files (BD8EMP, BD8VINC), kept aside in a subfolder and put back before each trial.
class Guarda {
public:
    explicit Guarda(const std::filesystem::path& pasta);
    void repoe() const;

private:
    std::filesystem::path pasta_, copia_;
};

} // namespace tevora::teste

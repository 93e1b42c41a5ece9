#pragma once
// Comma-separated values as the data folder's sources keep them: UTF-8, a header line of
// column names, fields quoted with '"' when they hold a comma, a quote or a line break.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace tevora::store {

class LeitorCsv {
public:
    explicit LeitorCsv(std::istream& in) : in_(in) {}
    // The next record; empty at the end of the input.
    std::optional<std::vector<std::string>> proximo();
    int linha() const { return linha_; }

private:
    std::istream& in_;
    int linha_ = 0;
};

std::string campoCsv(const std::string& valor);

} // namespace tevora::store

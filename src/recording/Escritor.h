#pragma once
// Where a volume's bytes go. The generation writes through this so that a failing disk can be
// stood in for in tests.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tevora::recording {

class Escritor {
public:
    virtual ~Escritor() = default;
    virtual bool abre(const std::filesystem::path& arquivo) = 0;
    virtual bool escreve(std::string_view bytes) = 0;
    virtual bool fecha() = 0;
    // The system's reason for the last failure, when there is one.
    virtual std::string motivo() const { return {}; }
};

class EscritorArquivo : public Escritor {
public:
    ~EscritorArquivo() override;
    bool abre(const std::filesystem::path& arquivo) override;
    bool escreve(std::string_view bytes) override;
    bool fecha() override;
    std::string motivo() const override { return motivo_; }

private:
    bool falhou();
    std::FILE* f_ = nullptr;
    // The stream's buffer: a volume is tens of megabytes, written a record at a time, and the
    // system's default of one page made a call to the system for every seven records.
    std::unique_ptr<char[]> buffer_;
    std::string motivo_;
};

} // namespace tevora::recording

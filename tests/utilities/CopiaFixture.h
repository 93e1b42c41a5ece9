#pragma once
// A store with declarations for the backup and restore tests, a picture of a folder's bytes,
// and archives written by hand with what a hostile or damaged archive may hold.

#include "store/Banco.h"
#include "store/Consulta.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace tevora::teste::copia {

namespace fs = std::filesystem;

inline std::string pis(long i) { return std::to_string(10000000000L + (i * 7919) % 90000000000L); }

// `n` bonds of one establishment (whose bond count says n), and the responsible party.
inline void preenche(const fs::path& pasta, long n, long inicio = 0) {
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Tabela resp = banco.abre("BD8RESP");
    store::Transacao tr(banco);
    if (inicio == 0) {
        store::Registro e = emp.novo();
        e.define("AnBase", "2009");
        e.define("CoCgcCeiEstabelecimento", "11222333000181");
        e.define("NuPrefixoEstabelecimento", "00");
        e.define("NoRazaoEstabelecimento", "PADARIA DO ZE LTDA");
        e.define("NuVinculosEstabelecimento", std::to_string(n));
        emp.insere(e);
        store::Registro r = resp.novo();
        r.define("CoCgcCeiResponsavel", "11222333000181");
        r.define("NoResponsavelArquivo", "JOSÉ DA SILVA");
        resp.insere(r);
    }
    for (long i = inicio; i < inicio + n; ++i) {
        store::Registro r = vinc.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", "11222333000181");
        r.define("NuPrefixoEstabelecimento", "00");
        r.define("CoPisPasepEmpregado", pis(i));
        r.define("DaAdmissaoEmpregado", "01022009");
        r.define("NoEmpregado", "EMPREGADO NUMERO " + std::to_string(i));
        r.define("NuSequencialRegistro", std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        r.define("CoCbo", "252105");
        r.define("VaJaneiroEmpregado", std::to_string(100000 + i));
        vinc.insere(r);
    }
    tr.confirma();
}

inline std::int64_t conta(const fs::path& pasta, const std::string& tabela) {
    store::Banco banco(pasta);
    return banco.abre(tabela).conta();
}

// Every row of a table, in row-id order, as one text.
inline std::string linhas(const fs::path& pasta, const std::string& tabela) {
    store::Banco banco(pasta);
    store::Consulta q = banco.consulta("SELECT * FROM " + tabela + " ORDER BY rid");
    std::string r;
    while (q.proxima()) {
        for (int i = 0; i < q.colunas(); ++i) r += q.texto(i) + "|";
        r += "\n";
    }
    return r;
}

// Name and bytes of every file under the folder.
inline std::map<std::string, std::string> bytesDaPasta(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        if (!e.is_regular_file()) {
            r[fs::relative(e.path(), pasta).string()] = "<não é arquivo>";
            continue;
        }
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        r[fs::relative(e.path(), pasta).string()] = s.str();
    }
    return r;
}

inline std::string le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void grava(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

struct Entrada {
    std::string nome;
    std::string conteudo;
    unsigned modoUnix = 0; // S_IFLNK | 0777 for a link, 0 for the default
};

// An archive of the given entries and comment, written with libzip as another program might.
inline void criaArquivo(const fs::path& p, const std::string& comentario, const std::vector<Entrada>& entradas) {
    int erro = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    for (const auto& e : entradas) {
        auto* copia = new std::string(e.conteudo);
        zip_source_t* s = zip_source_buffer(z, copia->data(), copia->size(), 0);
        zip_int64_t i = e.nome.back() == '/' ? zip_dir_add(z, e.nome.c_str(), ZIP_FL_ENC_RAW)
                                             : zip_file_add(z, e.nome.c_str(), s, ZIP_FL_ENC_RAW);
        if (e.nome.back() == '/') zip_source_free(s);
        if (e.modoUnix && i >= 0)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, e.modoUnix << 16);
        static std::vector<std::unique_ptr<std::string>> guardados;
        guardados.emplace_back(copia);
    }
    zip_set_archive_comment(z, comentario.c_str(), static_cast<zip_uint16_t>(comentario.size()));
    zip_close(z);
}

} // namespace tevora::teste::copia

// The handlers of the four record types: order rules, and the rows of the work tables.

#include "fileformat/AnaliseExecucao.h"

#include "fileformat/Cp1252.h"
#include "store/Referencias.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace tevora::fileformat::detalhe {

namespace {

using Z = TArquivoKivoTipoZero;
using U = TArquivoKivoTipoUm;
using D = TArquivoKivoTipoDois;
using C = TArquivoKivoTipoNove;

// Trims spaces only, not tabs. An empty or all-blank view gives an empty view. For "  ab " i is 2
// and the last non-blank is at 3, so the result is substr(2, 2), "ab".
std::string_view apara(std::string_view s) {
    auto i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

// Bytes of the first 100 characters of a UTF-8 text.
size_t primeirosCem(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes (top bits 10) are not counted, so the cut always falls on the lead
        // byte of a character.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        // n reaches 100 at the lead byte of the 101st character, so i is the byte length of the
        // first 100 characters. Texts of 100 characters or fewer fall through to their full size.
        if (n++ == 100) return i;
    }
    return s.size();
}

// Pads with zeros to `largura` digits but never cuts a wider number: zeros(7, 6) gives "000007",
// while zeros(1234567, 6) gives all seven digits.
std::string zeros(long n, int largura) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", largura, n);
    return buf;
}

// Position 24, 223 or 332 of a record: "1" or "X", whatever the case, means yes.
bool sim(char c) { return c == '1' || std::toupper(static_cast<unsigned char>(c)) == 'X'; }

// Position 23 holds the record type. A record of 22 bytes or fewer reports a blank, so a fault row
// still has something to show.
char tipoDe(std::string_view r) { return r.size() > 22 ? r[22] : ' '; }

// Every column is emptied so that no value from the previous record of the same type stays in the
// reused row.
void limpa(store::Registro& r) {
    for (size_t i = 0; i < r.tamanho(); ++i) r.copiaValor(i, {});
}

} // namespace

// Returns a new UTF-8 string. poeTexto writes into a row's reused buffer instead.
std::string Execucao::campo(std::string_view registro, const TArquivo& t) const {
    return cp1252ParaUtf8(Extrai(registro, t));
}

// A negative column means the field has no column in the work table, so nothing is written.
void Execucao::poeTexto(store::Registro& linha, int coluna, std::string_view bytes) {
    if (coluna < 0) return;
    cp1252ParaUtf8(bytes, linha.bufferDoValor(static_cast<size_t>(coluna)));
}

// Blank codes return the static empty entry without querying the references. The table's list is
// found by the literal's address first, then by its name, and is otherwise appended. A missing
// code is asked of `referencias_` once and cached with its 100-character cut, so later bonds with
// the same code reuse it.
const Execucao::Descricao& Execucao::descricaoGuardada(const char* tabela, std::string_view codigo) const {
    static const Descricao nenhuma;
    codigo = apara(codigo);
    if (codigo.empty()) return nenhuma;
    auto t = std::find_if(descricoes_.begin(), descricoes_.end(), [&](const auto& e) { return e.literal == tabela; });
    if (t == descricoes_.end())
        t = std::find_if(descricoes_.begin(), descricoes_.end(), [&](const auto& e) { return e.nome == tabela; });
    if (t == descricoes_.end())
        t = descricoes_.insert(descricoes_.end(), DescricoesDaTabela{tabela, tabela, DescricoesPorCodigo{}});
    DescricoesPorCodigo& porCodigo = t->porCodigo;
    auto it = porCodigo.find(codigo);
    if (it == porCodigo.end()) {
        // The cache key keeps the file's raw bytes, while the reference query gets the code
        // converted to UTF-8.
        Descricao d{referencias_.descricao(tabela, cp1252ParaUtf8(codigo))};
        d.curta = primeirosCem(d.texto);
        it = porCodigo.emplace(std::string(codigo), std::move(d)).first;
    }
    return it->second;
}

const std::string& Execucao::descricao(const char* tabela, std::string_view codigo) const {
    return descricaoGuardada(tabela, codigo).texto;
}

// Returns a view into the cached text, so it needs no copy per bond.
std::string_view Execucao::descricaoCurta(const char* tabela, std::string_view codigo) const {
    const Descricao& d = descricaoGuardada(tabela, codigo);
    return std::string_view(d.texto).substr(0, d.curta);
}

// Positions are 1-based and inclusive: position p reads r[p-1], so `r` must hold at least `ate`
// bytes. The first byte outside 32..126 raises fault 1901 with field type "5", its position, and
// the byte shown as itself or in hexadecimal.
bool Execucao::verificaImprimiveis(std::string_view r, int de, int ate) {
    for (int p = de; p <= ate; ++p) {
        if (!imprimivel(r[static_cast<size_t>(p - 1)])) {
            falha(1901, {atual(r, "5", std::to_string(p),
                               caractereVisivel(static_cast<unsigned char>(r[static_cast<size_t>(p - 1)])))});
            return false;
        }
    }
    return true;
}

// --- type 0 -----------------------------------------------------------------------------------

bool Execucao::cabecalho(std::string_view r) {
    if (!verificaImprimiveis(r, 271, 280)) return false;
    // The header must be the very first record: sequence 1, previous type still the initial '4',
    // and exactly one record read. Anything else raises 1906, showing this record's type
    // character.
    if (sequenciaAtual_ != 1 || tipoAnterior_ != '4' || lidos_ != 1) {
        falha(1906, {atual(r, "1", "", caractereVisivel(static_cast<unsigned char>(tipoDe(r))))});
        return false;
    }
    const auto& z = layout_.zero;
    limpa(resp_);
    // Every field is copied raw first. The listed name and address fields are then overwritten
    // trimmed.
    for (int i = 0; i < Z::Count; ++i) poeTexto(resp_, colunaZero_[static_cast<size_t>(i)], Extrai(r, z[i]));
    for (int i : {Z::CoCgcCeiResponsavel, Z::InInscrResponsavel, Z::NoResponsavelArquivo, Z::EdLogradouroRespArquivo,
                  Z::TxComplementoRespArquivo, Z::NoBairroRespArquivo, Z::NoMunicipioRespArquivo})
        poeTexto(resp_, colunaZero_[static_cast<size_t>(i)], apara(Extrai(r, z[i])));
    // Index 222 is position 223 and index 23 is position 24. Both accept "1" or "X" as yes.
    retificacao_ = sim(r[222]);
    resp_.defineLogico("InReciboParaRespArquivo", sim(r[23]));
    resp_.defineLogico("InRetificacao", retificacao_);
    crea_ = campo(r, z[Z::CoCrea]);
    // Bytes 7 to 22 are kept so the first establishment can be checked against them.
    chaveCabecalho_.assign(r.substr(6, 16));
    return true;
}

// --- type 1 -----------------------------------------------------------------------------------

bool Execucao::estabelecimento(std::string_view r) {
    // Position 280 must be a digit before anything else is checked. Otherwise fault 1922 names
    // that position.
    char c280 = r[279];
    if (!digito(c280)) {
        falha(1922, {atual(r, "2", "280", caractereVisivel(static_cast<unsigned char>(c280)))});
        return false;
    }
    if (!verificaImprimiveis(r, 228, 265)) return false;
    // The previous establishment's row is sent here, before the order checks, so it reaches the
    // destination even when this record then fails.
    if (haEstabelecimento_) fechaEstabelecimento();

    std::string_view chave = r.substr(6, 16);
    auto tipo = [](std::string_view x) { return caractereVisivel(static_cast<unsigned char>(tipoDe(x))); };
    auto pos280 = [](std::string_view x) { return caractereVisivel(static_cast<unsigned char>(x[279])); };
    // Right after the header, the establishment must repeat the header's bytes 7 to 22 and be the
    // second record read, else fault 1908.
    if (tipoAnterior_ == '0' && (chave != chaveCabecalho_ || lidos_ != 2)) {
        falha(1908, {anterior(anterior_, "1", tipo(anterior_)), atual(r, "1", "", tipo(r))});
        return false;
    }
    // Two establishments in a row are allowed only when the first declared no bonds (position 280
    // is '1'), else fault 1909. A repeated key then gives fault 1910.
    if (tipoAnterior_ == '1') {
        if (!semEmpregados_) {
            falha(1909, {anterior(anterior_, "1", tipo(anterior_)), anterior(anterior_, "2", pos280(anterior_)),
                         atual(r, "1", "", tipo(r))});
            return false;
        }
        if (chave == std::string_view(anterior_).substr(6, 16)) {
            falha(1910, {anterior(anterior_, "1", tipo(anterior_)), atual(r, "1", "", tipo(r))});
            return false;
        }
    }

    // A previous year's layout names its own year; the file must carry that one.
    const std::string& rotuloAno = layout_.um[U::AnBase].rotulo;
    std::string_view ano = r.substr(294, 4);
    std::string esperado;
    // A previous year's layout has a label other than kTextoAnoBase. That label is both stored and
    // expected. Otherwise the file's own year is stored and must equal the year the caller chose.
    if (rotuloAno != kTextoAnoBase) {
        esperado = anoArmazenar_ = rotuloAno;
    } else {
        anoArmazenar_ = cp1252ParaUtf8(ano);
        esperado = parametros_.anoBase;
    }
    if (!std::all_of(ano.begin(), ano.end(), digito) || ano != esperado) {
        // The year is shown in the fault only when all four bytes are printable; otherwise the
        // content is left empty.
        bool visivel = std::all_of(ano.begin(), ano.end(), imprimivel);
        falha(1911, {atual(r, "5", "295", visivel ? std::string(ano) : std::string())});
        return false;
    }
    vinculadoAtual_ = "00" + campo(r, layout_.um[U::CoCgcVinculado]);

    // The store keeps keys without trailing blanks: two prefixes that differ only there are one.
    std::string_view prefixo = r.substr(20, 2);
    // For an all-blank prefix, find_last_not_of gives npos and npos + 1 wraps to 0, so the prefix
    // becomes empty. "A " becomes "A".
    prefixo = prefixo.substr(0, prefixo.find_last_not_of(' ') + 1);
    // The key is bytes 7 to 20 plus the trimmed prefix. Matching any earlier establishment gives
    // fault 1910, showing that establishment's stored first 23 bytes as the previous record.
    std::string chaveTabela = std::string(r.substr(6, 14)) + std::string(prefixo);
    if (auto it = estabelecimentos_.find(chaveTabela); it != estabelecimentos_.end()) {
        falha(1910, {anterior(it->second, "1", tipo(it->second)), atual(r, "1", "", tipo(r))});
        return false;
    }
    // Position 280 is a digit here, but only '0' and '1' are meaningful. Any other digit gives
    // fault 1912.
    if (c280 != '0' && c280 != '1') {
        falha(1912, {atual(r, "2", "", pos280(r))});
        return false;
    }
    semEmpregados_ = c280 == '1';

    montaEstabelecimento(r);
    // Only the first 23 bytes are kept: the sequence, key and type a later fault row needs.
    estabelecimentos_.emplace(std::move(chaveTabela), std::string(r.substr(0, 23)));
    chaveEstabelecimento_.assign(chave);
    haEstabelecimento_ = true;
    ++tipo1_;
    return true;
}

// The row is filled but not sent. empPendente_ leaves it for fechaEstabelecimento, which adds the
// bond counts once the establishment's bonds are read. Descriptions here are stored whole, not cut
// to 100 characters.
void Execucao::montaEstabelecimento(std::string_view r) {
    const auto& u = layout_.um;
    limpa(emp_);
    for (int i = 0; i < U::Count; ++i) poeTexto(emp_, colunaUm_[static_cast<size_t>(i)], Extrai(r, u[i]));
    for (int i : {U::NoRazaoEstabelecimento, U::EdEstabelecimento, U::TxComplemEstabelecimento,
                  U::NoBairroEstabelecimento, U::NoMunicEstabelecimento})
        poeTexto(emp_, colunaUm_[static_cast<size_t>(i)], apara(Extrai(r, u[i])));
    emp_.define("NuSequencialRegistro", campo(r, u[U::Sequencial]));
    emp_.define("AnBase", anoArmazenar_);
    emp_.define("CoCgcVinculado", vinculadoAtual_);
    emp_.define("TxtCnae", descricao("TB8CNAE", Extrai(r, u[U::CoCnae2])));
    emp_.define("TxtNatJur", descricao("TB8NATJU", Extrai(r, u[U::CoNaturezaJuridica])));
    inscricaoTipoAtual_ = campo(r, u[U::InInscrEstabelecimento]);

    auto um = [&](int slot) { return Extrai(r, u[slot]); };
    auto c = [&](int slot) {
        std::string_view v = um(slot);
        return v.empty() ? ' ' : v[0];
    };
    emp_.define("InEncerramentoAtividade", sim(c(U::InEncerramentoAtividade)) ? "1" : "2");
    char pat = c(U::InParticipaPAT);
    // PAT takes '1' or 'X' as "1" and '2' or blank as "2". Any other value is kept as the file's
    // text. Unlike `sim`, a lowercase 'x' is not read as yes.
    emp_.define("InParticipaPAT", pat == '1' || pat == 'X'   ? "1"
                                  : pat == '2' || pat == ' ' ? "2"
                                                             : cp1252ParaUtf8(um(U::InParticipaPAT)));
    char simples = c(U::InOptanteSimples);
    emp_.define("InOptanteSimples", simples == '1' || simples == 'X' ? "1" : "2");
    char porte = c(U::InPorte);
    // Size is kept only for '1' to '4'; anything else is stored empty.
    emp_.define("InPorte", porte >= '1' && porte <= '4' ? std::string(1, porte) : std::string());

    if (rotuloAnoAnterior()) {
        // The previous year's yearly figures are not carried over.
        emp_.define("NuVinculoPatMenor5", "000000");
        emp_.define("NuVinculoPatMaior5", "000000");
        for (const char* po : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                               "PoCestaAlimento", "PoAlimentacaoConvenio"})
            emp_.define(po, "000");
        for (const char* va :
             {"VaGlobalAssociativa", "VaGlobalSindical", "VaGlobalAssistencial", "VaGlobalConfederativa"})
            emp_.define(va, "000000000");
        for (const char* cnpj :
             {"CoCNPJAssociativa", "CoCNPJSindical", "CoCNPJAssistencial", "CoCNPJConfederativa", "CoCNPJCentralizada"})
            emp_.define(cnpj, "00000000000000");
        emp_.define("InCentralizada", " ");
        emp_.define("InAtividadeAnoBase", "");
    }
    empPendente_ = true;
}

bool Execucao::rotuloAnoAnterior() const { return layout_.um[TArquivoKivoTipoUm::AnBase].rotulo != kTextoAnoBase; }

// The establishment's bonds are all read: its row gets their counts.
void Execucao::fechaEstabelecimento() {
    // Without a pending row nothing happens, so calls from both the next establishment and the
    // closing record send each row only once. Counters reset for the next establishment.
    if (!empPendente_) return;
    emp_.define("NuVinculosEstabelecimento", zeros(empregados_, 6));
    emp_.define("NuEstrangeirosEstabelec", zeros(estrangeiros_, 5));
    destino_.estabelecimento(emp_);
    empPendente_ = false;
    empregados_ = estrangeiros_ = 0;
}

// --- type 2 -----------------------------------------------------------------------------------

bool Execucao::vinculo(std::string_view r) {
    std::string_view chave = r.substr(6, 16);
    auto tipo = [](std::string_view x) { return caractereVisivel(static_cast<unsigned char>(tipoDe(x))); };
    auto pos280 = [](std::string_view x) { return caractereVisivel(static_cast<unsigned char>(x[279])); };
    auto tresLinhas = [&](int codigo) {
        falha(codigo, {anterior(anterior_, "1", tipo(anterior_)), anterior(anterior_, "2", pos280(anterior_)),
                       atual(r, "1", "", tipo(r))});
    };
    // Bond order rules. A bond never follows the header (fault 1913).
    if (tipoAnterior_ == '0') {
        falha(1913, {atual(r, "1", "", tipo(r))});
        return false;
    }
    // After an establishment, the key must match it. A mismatch reports 1913 if that establishment
    // declared no bonds, else 1915 with three rows. A matching key with no bonds declared gives
    // 1914.
    if (tipoAnterior_ == '1') {
        if (chave != chaveEstabelecimento_) {
            if (semEmpregados_)
                falha(1913, {atual(r, "1", "", tipo(r))});
            else
                tresLinhas(1915);
            return false;
        }
        if (semEmpregados_) {
            tresLinhas(1914);
            return false;
        }
    }
    // Each later bond must repeat the previous bond's key, so every bond chains back to its
    // establishment's key.
    if (tipoAnterior_ == '2' && chave != std::string_view(anterior_).substr(6, 16)) {
        falha(1916, {anterior(anterior_, "1", tipo(anterior_)), atual(r, "1", "", tipo(r))});
        return false;
    }

    montaVinculo(r);
    destino_.vinculo(vinc_);
    ++tipo2_;
    ++empregados_;
    // Any value other than "10" at positions 95 and 96 counts toward estrangeiros_.
    if (r.substr(94, 2) != "10") ++estrangeiros_;
    return true;
}

// --- type 9 -----------------------------------------------------------------------------------

bool Execucao::fechamento(std::string_view r) {
    // Positions 36 to 280 must be printable, and any pending establishment is sent before the
    // order checks.
    if (!verificaImprimiveis(r, 36, 280)) return false;
    if (haEstabelecimento_) fechaEstabelecimento();

    auto tipo = [](std::string_view x) { return caractereVisivel(static_cast<unsigned char>(tipoDe(x))); };
    if (tipoAnterior_ == '0') {
        falha(1917, {anterior(anterior_, "1", tipo(anterior_)), atual(r, "1", "", tipo(r))});
        return false;
    }
    if (tipoAnterior_ == '1' && !semEmpregados_) {
        falha(1915, {anterior(anterior_, "1", tipo(anterior_)),
                     anterior(anterior_, "2", caractereVisivel(static_cast<unsigned char>(anterior_[279]))),
                     atual(r, "1", "", tipo(r))});
        return false;
    }
    // The closing record must repeat the previous record's bytes 7 to 22, else fault 1918.
    if (r.substr(6, 16) != std::string_view(anterior_).substr(6, 16)) {
        falha(1918, {anterior(anterior_, "1", tipo(anterior_)), atual(r, "1", "", tipo(r))});
        return false;
    }
    auto confere = [&](int slot, long contado, int codigo, const char* tipoCampo) {
        std::string_view total = Extrai(r, layout_.nove[slot]);
        long lido = 0;
        // A total with any non-digit leaves `lido` at 0, so it passes only when nothing was
        // counted. For example, "000012" passes after 12 records.
        if (std::all_of(total.begin(), total.end(), digito))
            std::from_chars(total.data(), total.data() + total.size(), lido);
        if (lido == contado) return true;
        bool visivel = std::all_of(total.begin(), total.end(), imprimivel);
        falha(codigo, {atual(r, "1", "", tipo(r)), atual(r, "3", "", visivel ? std::string(total) : std::string()),
                       atual(r, tipoCampo, "", std::to_string(contado))});
        return false;
    };
    // The type-1 total is checked first; the type-2 total (1920) is checked only when that passes.
    if (!confere(C::TotalTipoUm, tipo1_, 1919, "6") || !confere(C::TotalTipoDois, tipo2_, 1920, "7")) return false;

    // The header's row is sent only here, after every establishment and bond was accepted.
    resp_.define("NuRespostaPesquisa", campo(r, layout_.nove[C::NuRespostaPesquisa]));
    destino_.responsavel(resp_);
    return true;
}

} // namespace tevora::fileformat::detalhe

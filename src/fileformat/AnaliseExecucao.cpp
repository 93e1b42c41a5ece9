/*
 * Walks a declaration file record by record through a `LeitorBlocos`. The line end found after the
 * first record fixes the pattern and width every record must repeat. Each full record is checked
 * for stray line ends, line end, sequence number, inscription digits and record type. It is then
 * passed to the handler of its type, and the first failing check ends the walk with a coded fault
 * through `falha`. Slot-to-column maps built at construction give the work-table positions of each
 * record type's fields. A user stop request is honoured between records, and the progress bar
 * advances in steps of about 1/92 of the file.
 */
#include "fileformat/AnaliseExecucao.h"

#include "base/Interacao.h"
#include "fileformat/FimDeLinha.h"

#include <algorithm>
#include <charconv>

namespace tevora::fileformat::detalhe {

namespace {

constexpr char CR = '\r', LF = '\n', CtrlZ = 26;

// Positions of the record of each table's columns, in the order of the record's slots.
template <size_t N, class T> std::array<int, N> colunasDe(const T& tipo, const char* tabela) {
    // Each slot's column name is looked up in the work table's definition. A slot with no column,
    // or a name the table lacks, gets -1.
    const store::ColunasTabela& colunas = *ColunasDeTrabalho(tabela);
    std::array<int, N> r{};
    for (size_t i = 0; i < N; ++i) {
        const TArquivo& campo = tipo[static_cast<int>(i)];
        size_t p = campo.coluna.empty() ? store::ColunasTabela::npos : colunas.posicao(campo.coluna);
        r[i] = p == store::ColunasTabela::npos ? -1 : static_cast<int>(p);
    }
    return r;
}

} // namespace

Execucao::Execucao(const LayoutKivo& layout, const store::Referencias& referencias, Interacao& ui, bool& interromper,
                   Parametros parametros, DestinoEstrutura& destino)
    : layout_(layout), referencias_(referencias), ui_(ui), interromper_(interromper),
      parametros_(std::move(parametros)), destino_(destino), resp_(ColunasDeTrabalho("te8Resp")),
      emp_(ColunasDeTrabalho("te8Emp")), vinc_(ColunasDeTrabalho("te8Vinc")) {
    // The three maps are built once per run from the loaded layout, so switching layouts changes
    // which slots land in which columns.
    colunaZero_ = colunasDe<TArquivoKivoTipoZero::Count>(layout_.zero, "te8Resp");
    colunaUm_ = colunasDe<TArquivoKivoTipoUm::Count>(layout_.um, "te8Emp");
    colunaDois_ = colunasDe<TArquivoKivoTipoDois::Count>(layout_.dois, "te8Vinc");
    preparaVinculo();
}

bool Execucao::percorre(LeitorBlocos& leitor) {
    // A failed fill is a read failure, which the caller reports as `FalhaCopia`, not as a
    // structural fault.
    if (!leitor.enche()) return false;

    // Line ends: what follows the first record is what must follow every record.
    std::string_view inicio = leitor.resto();
    // A file shorter than three records is a structural fault (1924), not a read failure, so it
    // returns true.
    if (leitor.tamanho() < 3 * kTamanhoRegistro) {
        falha(1924, {atual(inicio, "", "", "")});
        return true;
    }
    FimDeLinha fim = FimDeLinhaDoArquivo(inicio);
    padraoFimDeLinha_ = fim.padrao;
    tipoFimDeLinha_ = static_cast<int>(fim.largura);
    // The effective length is the record plus its line end; for example, 550 bytes with CR LF
    // gives 552.
    efetivo_ = kTamanhoRegistro + static_cast<std::size_t>(tipoFimDeLinha_);
    long estimados = static_cast<long>(leitor.tamanho() / efetivo_);
    // This aims at about 92 bar steps over the file. For example, 9,200 estimated records give a
    // step of 100 records, and fewer than 92 records fall back to 1.
    passo_ = std::max(1L, estimados / 92);

    for (;;) {
        ++lidos_;
        avancaProgresso();
        std::string_view resto = leitor.resto();

        // After the trailer the file must end, or hold only an end-of-file byte and at most one
        // record's worth of whatever follows it.
        if (tipoAnterior_ == '9') {
            // After the trailer, anything other than a single end-of-file byte and at most one
            // effective record of trailing data is fault 1903. The fault cites both the trailer
            // and the extra data.
            if (!leitor.esgotado() || resto.size() > efetivo_ || resto[0] != CtrlZ)
                falha(1903, {anterior(anterior_, "1", caractereVisivel(static_cast<unsigned char>(anterior_[22]))),
                             atual(resto, "5", "1", caractereVisivel(static_cast<unsigned char>(resto[0])))});
            break;
        }
        // A partial last record reports the expected length and the length left; for example, 552
        // against 300.
        if (resto.size() < efetivo_) {
            falha(1904, {atual(resto, "9", "", std::to_string(efetivo_)),
                         atual(resto, "A", "", std::to_string(resto.size()))});
            break;
        }
        // A failed record stops the walk but still returns true. The fault or the interruption is
        // held in the execution's state.
        if (!leRegistro(resto.substr(0, efetivo_))) break;
        leitor.avanca(efetivo_);

        // The buffer is refilled only when less than one record remains. Empty after a refill
        // means the end of the file, which must follow a trailer or gives fault 1905.
        if (leitor.resto().size() < efetivo_) {
            if (!leitor.enche()) return false;
            if (leitor.resto().empty()) {
                ui_.progresso(100, 100);
                if (tipoAnterior_ != '9')
                    falha(1905,
                          {anterior(anterior_, "1", caractereVisivel(static_cast<unsigned char>(anterior_[22])))});
                break;
            }
        }
    }
    return true;
}

// Steps 4–12 of the loop for one record; false when the run ends here.
bool Execucao::leRegistro(std::string_view efetivo) {
    std::string_view r = efetivo.substr(0, kTamanhoRegistro);
    // One pass over the record (find_first_of would search the two characters for every byte).
    auto p = std::find_if(r.begin(), r.end(), [](char c) { return c == CR || c == LF; });
    // A CR or LF inside the record is reported at its 1-based position; a CR at index 99 is
    // reported as position 100.
    if (p != r.end()) {
        auto quebra = static_cast<size_t>(p - r.begin());
        falha(1923,
              {atual(r, "5", std::to_string(quebra + 1), caractereVisivel(static_cast<unsigned char>(r[quebra])))});
        return false;
    }
    if (!verificaFimDeLinha(efetivo)) return false;

    if (!verificaCampoNumerico(r, 1, 6, "0")) return false;
    std::from_chars(r.data(), r.data() + 6, sequenciaAtual_);
    // Record n must carry sequence n. For example, a third record numbered 000004 gives 1902,
    // which also cites the previous record's number except on the first record.
    if (sequenciaAtual_ != lidos_) {
        if (lidos_ == 1)
            falha(1902, {atual(r, "0", "", std::string(r.substr(0, 6)))});
        else
            falha(1902,
                  {anterior(anterior_, "0", anterior_.substr(0, 6)), atual(r, "0", "", std::string(r.substr(0, 6)))});
        return false;
    }
    if (!verificaCampoNumerico(r, 7, 20, "8")) return false;
    // The record type is the single character at position 23, which is index 22.
    if (!digito(r[22])) {
        falha(1922, {atual(r, "1", "23", caractereVisivel(static_cast<unsigned char>(r[22])))});
        return false;
    }
    tipoAtual_ = r[22];

    // A stop request is honoured between records, after the basic checks and before the record is
    // handled.
    if (!perguntaInterrupcao()) return false;
    if (sequenciaAtual_ == 1 && tipoAtual_ != '0') {
        falha(1907, {atual(r, "1", "", caractereVisivel(static_cast<unsigned char>(tipoAtual_)))});
        return false;
    }
    bool aceito = false;
    switch (tipoAtual_) {
    case '0': aceito = cabecalho(r); break;
    case '1': aceito = estabelecimento(r); break;
    case '2': aceito = vinculo(r); break;
    case '9': aceito = fechamento(r); break;
    // Any other type digit is fault 1921, and `aceito` stays false.
    default: falha(1921, {atual(r, "1", "", caractereVisivel(static_cast<unsigned char>(tipoAtual_)))});
    }
    if (!aceito) return false;

    // The accepted record is kept because faults found on the next record, or at the end, cite it.
    anterior_.assign(efetivo);
    sequenciaAnterior_ = sequenciaAtual_;
    tipoAnterior_ = tipoAtual_;
    return true;
}

bool Execucao::verificaFimDeLinha(std::string_view efetivo) {
    bool igual = true;
    // The four patterns are CR LF, LF CR, CR alone and LF alone. Any other pattern value skips the
    // check.
    switch (padraoFimDeLinha_) {
    case 1: igual = efetivo[550] == CR && efetivo[551] == LF; break;
    case 2: igual = efetivo[550] == LF && efetivo[551] == CR; break;
    case 3: igual = efetivo[550] == CR; break;
    case 4: igual = efetivo[550] == LF; break;
    default: break;
    }
    if (!igual) falha(1900, {atual(efetivo, "5", "551", conteudo1900(efetivo))});
    return igual;
}

// A field of digits (the sequence number, the inscription); 1922 names its first non-digit.
bool Execucao::verificaCampoNumerico(std::string_view r, int inicio, int fim, const char* tipoCampo) {
    // Positions are 1-based and inclusive; positions 7 to 20 give a 14-character field. A
    // non-digit at offset 3 of that field is reported at position 10. The content is the whole
    // field when it is printable, otherwise the visible form of that character.
    std::string_view campo = r.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(fim - inicio + 1));
    auto p = std::find_if_not(campo.begin(), campo.end(), digito);
    if (p == campo.end()) return true;
    bool todoImprimivel = std::all_of(campo.begin(), campo.end(), imprimivel);
    falha(1922, {atual(r, tipoCampo, std::to_string(inicio + (p - campo.begin())),
                       todoImprimivel ? std::string(campo) : caractereVisivel(static_cast<unsigned char>(*p)))});
    return false;
}

bool Execucao::perguntaInterrupcao() {
    // Nothing is shown unless a stop was requested, either through `Interrompe` or through the
    // screen's cancel.
    if (!interromper_ && !ui_.cancelamentoPedido()) return true;
    if (Interromper(ui_)) {
        interrompida_ = true;
        return false;
    }
    // A declined stop clears both request sources, so the user is not asked again at the next
    // record.
    interromper_ = false;
    ui_.limpaCancelamento();
    return true;
}

void Execucao::avancaProgresso() {
    // Each call counts one record. When the count passes the step, the bar gains count/step and
    // the remainder carries over. With a step of 100, the 101st record adds 1 and leaves a count
    // of 1. The bar never passes 100.
    if (++contador_ <= passo_) return;
    barra_ = std::min(100L, barra_ + contador_ / passo_);
    contador_ %= passo_;
    ui_.progresso(barra_, 100);
    // Events (the screen's cancel button among them) run once per step of the bar: for a
    // large file, once per 1/92 of it, which keeps the run quick and the button responsive.
    ui_.processaEventos();
}

} // namespace tevora::fileformat::detalhe

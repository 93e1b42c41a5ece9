/*
 * Writes the declaration volumes. For each chosen establishment it writes a type 1 record and,
 * unless the establishment declares no bonds, a type 2 record per bond. Each volume begins with a
 * type 0 record and ends with a type 9 record. Geracao holds all the state of one run. executa
 * creates the te8ProID and te8ProES receipt tables, reads the responsible party's row, counts the
 * progress steps and opens one transaction. It then calls gravaEstabelecimento per key, closes the
 * last volume, and publishes or discards the pending volumes. erro_ and cancelado_ stop every loop
 * through parar. GeraArquivoDeclaracao supplies a file writer when the caller gives none.
 */
#include "recording/Gravacao.h"

#include "fileformat/Layout.h"
#include "recording/Duravel.h"
#include "recording/Registros.h"
#include "recording/Selo.h"
#include "store/Consulta.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tevora::recording {

namespace fs = std::filesystem;
using fileformat::Coloca;
using fileformat::Extrai;
using fileformat::LayoutKivo;
using Z = fileformat::TArquivoKivoTipoZero;
using U = fileformat::TArquivoKivoTipoUm;
using D = fileformat::TArquivoKivoTipoDois;
using C = fileformat::TArquivoKivoTipoNove;
using store::Registro;
using store::Tabela;

// E.g. base year "A", inscription "I", prefix "P", volume 3, rectification gives
// "KivoA_IP03R.dec"; volumes of 100 or more get three digits.
std::string NomeArquivo(const std::string& anoBase, const std::string& inscricao, const std::string& prefixo,
                        int volume, bool retificacao) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "%02d", volume);
    return "Kivo" + anoBase + "_" + inscricao + prefixo + numero + (retificacao ? "R" : "G") + ".dec";
}

namespace {

// Out-of-range values fall back to ZerosEsquerda; otherwise the digits are filled in from the
// right, e.g. 42 gives "000042".
std::string seis(long n) {
    if (n < 0 || n > 999999) return validacao::ZerosEsquerda(std::to_string(n), 6);
    // One per record written: the digits go straight into a short text, with no allocation.
    std::string r(6, '0');
    for (size_t i = 6; n > 0; n /= 10) r[--i] = static_cast<char>('0' + n % 10);
    return r;
}

using validacao::Apara;

class Geracao {
public:
    Geracao(store::Banco& banco, const Unidades& unidades, Interacao& ui, const ParametrosGeracao& p,
            Escritor& escritor)
        : banco_(banco), unidades_(unidades), ui_(ui), p_(p), escritor_(escritor) {
        fileformat::CarregaLayoutAtual(layout_);
        // Work copies switch all three source tables to their te8 versions.
        tResp_ = p.copiasDeTrabalho ? "te8Resp" : "BD8RESP";
        tEmp_ = p.copiasDeTrabalho ? "te8Emp" : "BD8EMP";
        tVinc_ = p.copiasDeTrabalho ? "te8Vinc" : "BD8VINC";
    }

    // Removes an open volume and any unpublished temporaries when a run ends early. After a normal
    // executa both are already empty, so this does nothing.
    ~Geracao() {
        descartaVolume();
        descartaPendentes();
    }
    Geracao(const Geracao&) = delete;
    Geracao& operator=(const Geracao&) = delete;

    ResultadoGeracao executa();

private:
    bool parar() const { return erro_ || cancelado_; }
    void falhaDeEscrita() { falha(escritor_.motivo()); }
    void verificaCancelamento();
    void avanca();
    long contaTrabalho(Tabela& emp, Tabela& vinc, const std::vector<ChaveEstabelecimento>& chaves);
    // An establishment and, when it declares bonds, each of them: the steps of the progress bar.
    static long trabalhoDe(Tabela& vinc, const store::Registro& estab, const ChaveEstabelecimento& chave);
    void gravaEstabelecimento(Tabela& emp, Tabela& vinc, const ChaveEstabelecimento& chave);
    bool abreVolume(const Registro& estab);
    void fechaVolume();
    void descartaVolume();
    void publicaVolumes();
    void descartaPendentes();
    // Keeps the first reason only; later failures only set erro_.
    void falha(const std::string& motivo) {
        erro_ = true;
        if (r_.motivo.empty()) r_.motivo = motivo;
    }
    // Completes the record in place (its number, the line break) and writes it.
    void escreve(std::string& registro, const fileformat::TArquivo& sequencial);
    void escreveTipoZero(const Registro& estab);
    void escreveTipoUm(const Registro& estab);
    void escreveTipoDois(std::string registro);
    std::string compoeTipoDois(const Registro& vinculo);
    // Writes a bond through `registro`, which composes its record; false to stop.
    template <class Compoe> bool gravaVinculo(const Registro& estab, Compoe&& registro);
    void escreveTipoNove();
    std::pair<std::string, std::string> datas() const;
    fs::path pasta() const { return unidades_.pasta(p_.drive); }
    std::uint64_t capacidadeAtual() const {
        return Unidades::disquete(p_.drive) ? unidades_.capacidade(p_.drive) : p_.capacidadeDisco;
    }

    store::Banco& banco_;
    const Unidades& unidades_;
    Interacao& ui_;
    const ParametrosGeracao& p_;
    Escritor& escritor_;
    LayoutKivo layout_;
    std::string tResp_, tEmp_, tVinc_;
    std::vector<int> mapaZero_, mapaUm_, mapaDois_;
    Registro resp_;
    std::optional<Tabela> proId_, proEs_;

    bool erro_ = false, cancelado_ = false, sobrescreverAutorizado_ = false;
    store::LinhasGuardadas* guardados_ = nullptr; // set when every bond row is there
    bool aberto_ = false;
    int volume_ = 0;
    std::string base_; // inscription and prefix of the run's first establishment
    fs::path temporario_, caminho_;
    std::vector<std::pair<fs::path, fs::path>> pendentes_; // closed volumes: temporary and final name
    long sequencia_ = 0, tipo1_ = 0, tipo2_ = 0;
    std::int64_t usado_ = 0, capacidade_ = 0;
    std::string inscricao_, prefixo_; // as the last type 1 record carries them
    std::optional<Registro> linhaProId_, linhaProEs_;
    long vinculosDoEstabelecimento_ = 0;
    long progresso_ = 0, total_ = 0;
    ResultadoGeracao r_;
};

// A pending request is confirmed through Interromper; if the user declines, the request is cleared
// and the run goes on.
void Geracao::verificaCancelamento() {
    ui_.processaEventos();
    if (!ui_.cancelamentoPedido()) return;
    if (Interromper(ui_))
        cancelado_ = true;
    else
        ui_.limpaCancelamento();
}

void Geracao::avanca() { ui_.progresso(++progresso_, total_); }

long Geracao::contaTrabalho(Tabela& emp, Tabela& vinc, const std::vector<ChaveEstabelecimento>& chaves) {
    long total = 0;
    for (const auto& c : chaves)
        if (auto e = emp.busca({c.anBase, c.inscricao, c.prefixo})) total += trabalhoDe(vinc, *e, c);
    return total;
}

long Geracao::trabalhoDe(Tabela& vinc, const store::Registro& estab, const ChaveEstabelecimento& c) {
    // Any value other than "0" means no bonds are written: 1 step. Otherwise 1 plus the bond
    // count, e.g. 40 bonds gives 41.
    if (estab["InKivoNegEstabelecimento"] != "0") return 1;
    return 1 + vinc.conta({c.anBase, c.inscricao, c.prefixo});
}

// Returns the rectification date and the generation date. A plain generation gives zeros and the
// date given. A regeneration from work copies gives the header's stored dates. A rectification
// from work copies gives the stored dates, with the date given filling any blank one. A direct
// rectification gives the date given for both (zeros as the first when it is empty).
std::pair<std::string, std::string> Geracao::datas() const {
    const std::string& data = p_.data;
    if (!p_.retificacao && !p_.copiasDeTrabalho) return {"00000000", data};
    if (!p_.retificacao) return {resp_["DaRetificacao"], resp_["DaGeracao"]};
    if (p_.copiasDeTrabalho) {
        auto ret = Apara(resp_["DaRetificacao"]), ger = Apara(resp_["DaGeracao"]);
        return {ret.empty() ? data : ret, ger.empty() ? data : ger};
    }
    return {data.empty() ? "00000000" : data, data};
}

// After an error nothing more is written. The record is padded with spaces to the fixed size, and
// the number is incremented before use, so the first record after a reset gets "000001".
void Geracao::escreve(std::string& registro, const fileformat::TArquivo& sequencial) {
    if (erro_) return;
    registro.resize(fileformat::kTamanhoRegistro, ' ');
    Coloca(registro, sequencial, seis(++sequencia_));
    registro += "\r\n";
    if (!escritor_.escreve(registro)) falhaDeEscrita();
}

void Geracao::escreveTipoZero(const Registro& estab) {
    const auto& z = layout_.zero;
    std::string r = compoe(z, resp_, mapaZero_);
    Coloca(r, z[Z::CoCgcCeiEstabelecimento], textoDoCampo(estab["CoCgcCeiEstabelecimento"], {}));
    Coloca(r, z[Z::NuPrefixoEstabelecimento], textoDoCampo(estab["NuPrefixoEstabelecimento"], {}));
    Coloca(r, z[Z::InRetificacao], p_.retificacao ? "1" : "2");
    auto [retificacao, geracao] = datas();
    Coloca(r, z[Z::DaRetificacao], retificacao);
    Coloca(r, z[Z::DaGeracao], geracao);
    // A blank CREA writes the field's seVazio value instead.
    Coloca(r, z[Z::CoCrea], Apara(p_.crea).empty() ? z[Z::CoCrea].seVazio : p_.crea);
    Coloca(r, z[Z::MarcaVersao], MarcaVersao(p_.versao));
    Coloca(r, z[Z::MarcaOrigem], p_.particao ? " P" : "A ");
    // Restarts numbering, so each volume's type 0 is record 1.
    sequencia_ = 0;
    escreve(r, z[Z::Sequencial]);
}

void Geracao::escreveTipoUm(const Registro& estab) {
    const auto& u = layout_.um;
    // Built from the first establishment's columns and reused for the whole run.
    if (mapaUm_.empty()) mapaUm_ = mapaColunas(u, estab.colunas());
    std::string r = compoe(u, estab, mapaUm_);
    // The whole linked inscription: its first two characters (normally "00") come before the
    // twelve the readers take.
    std::string vinculado = textoDoCampo(estab["CoCgcVinculado"], {});
    Coloca(r, u[U::PrefixoCgcVinculado], vinculado.substr(0, std::min<size_t>(2, vinculado.size())));
    Coloca(r, u[U::CoCgcVinculado], vinculado.size() > 2 ? vinculado.substr(2) : std::string());
    Coloca(r, u[U::AnBase], p_.anoBase);
    // Only a trimmed "1" is kept; any other value is written as "2".
    Coloca(r, u[U::InEncerramentoAtividade], Apara(estab["InEncerramentoAtividade"]) == "1" ? "1" : "2");
    // Read back from the composed record, so the type 2 and type 9 records carry exactly the text
    // of the type 1 record.
    inscricao_ = std::string(Extrai(r, u[U::CoCgcCeiEstabelecimento]));
    prefixo_ = std::string(Extrai(r, u[U::NuPrefixoEstabelecimento]));

    // The previous establishment's receipt row gets its final bond count before this one's row is
    // inserted with a count of 000000.
    if (linhaProEs_) {
        linhaProEs_->define("NuVinculosEstabelecimento", seis(vinculosDoEstabelecimento_));
        proEs_->grava(*linhaProEs_);
    }
    Registro es = proEs_->novo();
    es.define("NuDisquete", std::to_string(volume_));
    for (const char* c : {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                          "InInscrEstabelecimento", "NoRazaoEstabelecimento", "DaEncerramentoAtividade"})
        es.define(c, estab[c]);
    es.define("NuVinculosEstabelecimento", seis(0));
    proEs_->insere(es);
    linhaProEs_ = es;
    vinculosDoEstabelecimento_ = 0;

    // Both counts are zero only for the first type 1 record after abreVolume, so each volume gets
    // one te8ProID row.
    if (tipo1_ == 0 && tipo2_ == 0) {
        Registro id = proId_->novo();
        id.define("NuDisquete", std::to_string(volume_));
        for (const char* c :
             {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "InInscrEstabelecimento",
              "NoRazaoEstabelecimento", "EdEstabelecimento", "NuEnderecoEstabelecimento", "TxComplemEstabelecimento",
              "NoBairroEstabelecimento", "CoCepEstabelecimento", "CoMunicipio", "NoMunicEstabelecimento", "SgUf",
              "NuDDD", "NuTelefone", "InEncerramentoAtividade", "DaEncerramentoAtividade"})
            id.define(c, estab[c]);
        // The source and target column names differ in case, so this column cannot join the loop
        // above.
        id.define("TxEMailEstabelecimento", estab["TxEmailEstabelecimento"]);
        if (!resp_.vazio())
            for (const char* c :
                 {"CoCgcCeiResponsavel", "InInscrResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
                  "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo", "CoCepRespArquivo",
                  "CoMunicipioRespArquivo", "NoMunicipioRespArquivo", "SgUfRespArquivo", "NuFoneDDD", "NuFoneAssinante",
                  "TxEMailRespArquivo", "InReciboParaRespArquivo"})
                id.define(c, resp_[c]);
        id.defineLogico("InRetificacao", p_.retificacao);
        // The date the file carries, which a file recorded again keeps from its header.
        id.define("DaGeracao", datas().second);
        id.define("HoSenha", p_.hora);
        proId_->insere(id);
        linhaProId_ = id;
    }
    escreve(r, u[U::Sequencial]);
    ++tipo1_;
    // Only type 1 and type 2 records count toward usado_; abreVolume resets it to zero after the
    // type 0 record.
    usado_ += kBytesRegistro;
    avanca();
}

std::string Geracao::compoeTipoDois(const Registro& vinculo) {
    if (mapaDois_.empty()) mapaDois_ = mapaColunas(layout_.dois, vinculo.colunas());
    return compoe(layout_.dois, vinculo, mapaDois_);
}

void Geracao::escreveTipoDois(std::string r) {
    const auto& d = layout_.dois;
    // The bond's own inscription and prefix are replaced by those of the type 1 record written
    // last.
    Coloca(r, d[D::CoCgcCeiEstabelecimento], inscricao_);
    Coloca(r, d[D::NuPrefixoEstabelecimento], prefixo_);
    escreve(r, d[D::Sequencial]);
    ++tipo2_;
    ++vinculosDoEstabelecimento_;
    usado_ += kBytesRegistro;
    avanca();
}

void Geracao::escreveTipoNove() {
    const auto& c = layout_.nove;
    std::string r = compoe(c, Registro{}, {});
    Coloca(r, c[C::CoCgcCeiEstabelecimento], inscricao_);
    Coloca(r, c[C::NuPrefixoEstabelecimento], prefixo_);
    Coloca(r, c[C::TotalTipoUm], seis(tipo1_));
    Coloca(r, c[C::TotalTipoDois], seis(tipo2_));
    // The machine's operating system, then where the declaration was recorded from.
    std::string sistema = (p_.codigoSistemaOperacional + " ").substr(0, 1);
    // Padding with a space makes an empty operating-system code give a space, not an out-of-range
    // substr.
    Coloca(r, c[C::Estatistica], sistema + (p_.copiasDeTrabalho ? "2" : "1"));
    Coloca(r, c[C::NuRespostaPesquisa], resp_.vazio() ? std::string() : textoDoCampo(resp_["NuRespostaPesquisa"], {}));
    escreve(r, c[C::Sequencial]);
}

// The order matters. The type 9 record and the final receipt counts come first, then the close.
// The seal is then added (skipped for partitions) and the file is synced. A volume is queued for
// renaming only after all of these succeed; any failure removes the temporary file.
void Geracao::fechaVolume() {
    escreveTipoNove();
    if (linhaProEs_) {
        linhaProEs_->define("NuVinculosEstabelecimento", seis(vinculosDoEstabelecimento_));
        proEs_->grava(*linhaProEs_);
        linhaProEs_.reset();
    }
    if (linhaProId_) {
        linhaProId_->define("NuEstabelecimentos", seis(tipo1_));
        linhaProId_->define("NuVinculos", seis(tipo2_));
        proId_->grava(*linhaProId_);
        linhaProId_.reset();
    }
    if (!escritor_.fecha()) falhaDeEscrita();
    aberto_ = false;
    std::error_code ec;
    if (!erro_ && !p_.particao && !GravaHash(temporario_)) falha("o selo não pôde ser gravado");
    if (!erro_ && !SincronizaArquivo(temporario_)) falha(std::strerror(errno));
    if (erro_) {
        fs::remove(temporario_, ec);
        return;
    }
    pendentes_.push_back({temporario_, caminho_});
    // The next volume goes on another disk: this one takes its name now.
    if (Unidades::disquete(p_.drive)) publicaVolumes();
}

// Volumes keep their temporary names until the run has written them all, so that a run that
// fails or is killed never leaves a volume that looks complete beside missing ones.
void Geracao::publicaVolumes() {
    // Renames in queue order and stops at the first failure. On any error, both the remaining
    // temporaries and the volumes already renamed are removed, so a failed run publishes none. One
    // folder sync covers all of them, since they share a folder.
    std::error_code ec;
    std::vector<fs::path> publicados;
    for (const auto& [temporario, definitivo] : pendentes_) {
        if (erro_) break;
        fs::rename(temporario, definitivo, ec);
        if (ec) {
            falha(ec.message());
            break;
        }
        publicados.push_back(definitivo);
    }
    if (!erro_ && !publicados.empty() && !SincronizaPasta(publicados.back().parent_path())) falha(std::strerror(errno));
    if (erro_) {
        for (const auto& [temporario, definitivo] : pendentes_) fs::remove(temporario, ec);
        for (const auto& p : publicados) fs::remove(p, ec);
        pendentes_.clear();
        return;
    }
    pendentes_.clear();
    // Only volumes that were actually published reach the result, the last one giving
    // ultimoCaminho and ultimoNome.
    for (const auto& p : publicados) {
        r_.arquivos.push_back(p);
        r_.ultimoCaminho = p;
        r_.ultimoNome = p.stem().string();
    }
}

void Geracao::descartaPendentes() {
    std::error_code ec;
    for (const auto& [temporario, definitivo] : pendentes_) fs::remove(temporario, ec);
    pendentes_.clear();
}

void Geracao::descartaVolume() {
    if (!aberto_) return;
    escritor_.fecha();
    aberto_ = false;
    std::error_code ec;
    fs::remove(temporario_, ec);
}

bool Geracao::abreVolume(const Registro& estab) {
    // An open volume is closed first; on diskettes the user must then insert the next disk, and a
    // refusal cancels the run.
    if (aberto_) {
        fechaVolume();
        if (erro_) return false;
        if (Unidades::disquete(p_.drive) && !unidades_.pedeDisquete(ui_, p_.drive, volume_ + 1)) {
            cancelado_ = true;
            return false;
        }
    }
    ++volume_;
    ++r_.quantidade;
    // Set once per run, so every volume is named after the first establishment; the separator
    // character joins and splits inscription and prefix.
    if (base_.empty()) base_ = estab["CoCgcCeiEstabelecimento"] + "\x1f" + estab["NuPrefixoEstabelecimento"];
    std::string inscricao = base_.substr(0, base_.find('\x1f')), prefixo = base_.substr(base_.find('\x1f') + 1);
    const std::string letra = p_.drive;
    // Repeats until a volume is opened, the user cancels, or an error stops the run.
    for (;;) {
        if (Unidades::disquete(letra)) {
            if (!unidades_.esperaUnidade(ui_, letra)) {
                cancelado_ = true;
                return false;
            }
            std::string esperado = NomeArquivo(p_.anoBase, inscricao, prefixo, volume_, p_.retificacao);
            // A diskette may hold nothing but the file this volume would replace.
            bool outroArquivo = unidades_.algumArquivo(letra) && !unidades_.arquivoPresente(letra, esperado);
            if (unidades_.duasOuMaisEntradas(letra) || outroArquivo) {
                ui_.mostra(TipoDialogo::Informacao, "O disco a ser gravado não pode conter arquivos.");
                if (!unidades_.pedeDisquete(ui_, letra, volume_)) {
                    cancelado_ = true;
                    return false;
                }
                continue;
            }
        }
        std::string nome = NomeArquivo(p_.anoBase, inscricao, prefixo, volume_, p_.retificacao);
        std::string semExtensao = nome.substr(0, nome.size() - 4);
        fs::path caminho = pasta() / nome;
        std::error_code ec;
        if (fs::exists(caminho, ec)) {
            fs::path recibo = caminho;
            recibo.replace_extension(".rec");
            // A transmitted file, recognised by a .rec beside it, is never overwritten; agreeing
            // moves to the next volume number and checks again.
            if (fs::exists(recibo, ec)) {
                Botao b = ui_.mostra(TipoDialogo::Confirmacao,
                                     " A declaração \"" + semExtensao + ".dec\" no drive " + letra + ": .\n" +
                                         "já foi transmitida. Deseja gravar mesmo assim? (O arquivo existente será "
                                         "preservado)",
                                     {Botao::Sim, Botao::Nao});
                if (b != Botao::Sim) {
                    cancelado_ = true;
                    return false;
                }
                ++volume_;
                continue;
            }
            // Permission to overwrite is asked once per run and then applies to every later
            // volume.
            if (!sobrescreverAutorizado_) {
                Botao b = ui_.mostra(TipoDialogo::Confirmacao,
                                     "Existe um arquivo de nome \"" + semExtensao + ".dec\" no drive " + letra +
                                         ": .\nAutoriza gravar sobre?",
                                     kExclusao);
                if (b != Botao::Sim) {
                    cancelado_ = true;
                    return false;
                }
                sobrescreverAutorizado_ = true;
            }
            if (!fs::remove(caminho, ec) || ec) {
                ui_.mostra(TipoDialogo::Informacao, "O arquivo \"" + semExtensao + ".dec.\" não pode ser excluido.");
                erro_ = true;
                return false;
            }
        }
        // A medium with less than kCapacidadeMinima free stops the run as an error.
        capacidade_ = static_cast<std::int64_t>(capacidadeAtual());
        if (capacidade_ < static_cast<std::int64_t>(kCapacidadeMinima)) {
            ui_.mostra(TipoDialogo::Informacao, "Espaço disponível para gravação abaixo do mínimo aceitável.");
            erro_ = true;
            return false;
        }
        // The volume is written under a temporary name and takes its own only when the run ends.
        temporario_ = NomeTemporario(caminho);
        if (!escritor_.abre(temporario_)) {
            // Where the medium cannot be written the user may stop here instead of retrying forever.
            Botao b = ui_.mostra(TipoDialogo::Informacao, "Disco com problema ou não há disco na unidade.",
                                 {Botao::Ok, Botao::Cancelar});
            // Cancelar ends the run with the writer's reason; Ok retries, first asking for another
            // diskette when the drive is one.
            if (b != Botao::Ok) {
                falhaDeEscrita();
                return false;
            }
            if (Unidades::disquete(letra) && !unidades_.pedeDisquete(ui_, letra, volume_)) {
                cancelado_ = true;
                return false;
            }
            continue;
        }
        caminho_ = caminho;
        break;
    }
    // A new volume resets both counters and forgets the receipt rows, so the type 0 record and the
    // next type 1 record start fresh.
    aberto_ = true;
    tipo1_ = tipo2_ = 0;
    linhaProEs_.reset();
    linhaProId_.reset();
    escreveTipoZero(estab);
    usado_ = 0;
    return !erro_;
}

void Geracao::gravaEstabelecimento(Tabela& emp, Tabela& vinc, const ChaveEstabelecimento& chave) {
    auto estab = emp.busca({chave.anBase, chave.inscricao, chave.prefixo});
    if (!estab) {
        ui_.mostra(TipoDialogo::Erro, "Erro na leitura dos dados para gravação do arquivo Kivo" + p_.anoBase + "!");
        erro_ = true;
        return;
    }
    bool semEmpregados = (*estab)["InKivoNegEstabelecimento"] != "0";
    verificaCancelamento();
    if (parar()) return;
    // A new volume starts before the type 1 record when used space reaches capacity minus
    // kReservaVolume, or capacity minus kReservaComVinculo for an establishment with bonds. Since
    // executa starts usado_ at the first limit, the first call always opens a volume.
    if (usado_ >= capacidade_ - kReservaVolume || (usado_ >= capacidade_ - kReservaComVinculo && !semEmpregados))
        if (!abreVolume(*estab)) return;
    escreveTipoUm(*estab);
    if (semEmpregados || parar()) return;
    // With stored records, each bond is read by row id instead of being composed again. A failed
    // read records the failure and returns an empty record, which gravaVinculo drops because parar
    // is then true.
    if (guardados_) {
        Registro lido = vinc.novo();
        vinc.percorreRids({chave.anBase, chave.inscricao, chave.prefixo}, [&](std::int64_t rid) {
            return gravaVinculo(*estab, [&] {
                if (guardados_->le(rid, lido)) return compoeTipoDois(lido);
                falha("não foi possível ler os vínculos guardados na análise");
                return std::string();
            });
        });
        return;
    }
    store::Cursor c = vinc.percorre({chave.anBase, chave.inscricao, chave.prefixo});
    while (!parar() && c.proximo())
        if (!gravaVinculo(*estab, [&] { return compoeTipoDois(c.registro()); })) return;
}

// Checked once per bond. When the volume fills in the middle of an establishment, the new volume
// repeats its type 1 record before the bond.
template <class Compoe> bool Geracao::gravaVinculo(const Registro& estab, Compoe&& registro) {
    if (parar()) return false;
    verificaCancelamento();
    if (parar()) return false;
    if (usado_ >= capacidade_ - kReservaVolume) {
        if (!abreVolume(estab)) return false;
        escreveTipoUm(estab);
    }
    // Composed only after any volume switch, and discarded if the composition recorded a failure.
    std::string r = registro();
    if (parar()) return false;
    escreveTipoDois(std::move(r));
    return !parar();
}

ResultadoGeracao Geracao::executa() {
    // Only folders are cleaned; a diskette drive is skipped.
    if (!Unidades::disquete(p_.drive)) RemoveVolumesAbandonados(pasta());
    try {
        banco_.criaTabela("te8ProID");
        banco_.criaTabela("te8ProES");
        proId_.emplace(banco_.abre("te8ProID"));
        proEs_.emplace(banco_.abre("te8ProES"));
    } catch (const store::ErroStore&) {
        // A failure to create the receipt tables skips all writing, and the result is Erro.
        erro_ = true;
    }
    std::optional<Tabela> emp, vinc;
    if (!erro_) {
        Tabela tr = banco_.abre(tResp_);
        store::Cursor c = tr.percorreNatural();
        // Only the first row of the responsible table is used; with none, resp_ stays empty and
        // the type 0 record gets no responsible columns.
        if (c.proximo()) resp_ = c.registro();
        if (!resp_.vazio()) mapaZero_ = mapaColunas(layout_.zero, resp_.colunas());
        emp.emplace(banco_.abre(tEmp_));
        vinc.emplace(banco_.abre(tVinc_));

        std::vector<ChaveEstabelecimento> chaves = p_.selecao;
        if (p_.semSelecao) {
            // Every establishment, counted as it is read rather than looked up again.
            chaves.clear();
            total_ = 0;
            store::Cursor todos = emp->percorre();
            while (todos.proximo()) {
                const store::Registro& e = todos.registro();
                chaves.push_back({e["AnBase"], e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]});
                total_ += trabalhoDe(*vinc, e, chaves.back());
            }
        } else {
            total_ = contaTrabalho(*emp, *vinc, chaves);
        }
        // Stored records are used only for work copies and only when they cover exactly as many
        // rows as the bond table holds.
        if (p_.vinculosGuardados && p_.copiasDeTrabalho && p_.vinculosGuardados->prontas(vinc->conta({})))
            guardados_ = p_.vinculosGuardados;
        ui_.progresso(0, total_);
        // The receipt rows of the whole run go in at once: a commit per establishment would
        // make a large declaration wait on the disk thousands of times.
        store::Transacao transacao(banco_);
        // If the drive never becomes ready, the run is marked cancelled and the loop below writes
        // nothing.
        if (!unidades_.esperaUnidade(ui_, p_.drive)) cancelado_ = true;
        capacidade_ = static_cast<std::int64_t>(capacidadeAtual());
        usado_ = capacidade_ - kReservaVolume; // the first establishment opens the first volume
        for (const auto& chave : chaves) {
            if (parar()) break;
            gravaEstabelecimento(*emp, *vinc, chave);
        }
        if (aberto_) {
            if (parar())
                descartaVolume(); // a volume cut short is never left for transmission
            else
                fechaVolume();
        }
        // A person who stopped the run keeps the volumes it completed; a failure keeps none.
        if (erro_)
            descartaPendentes();
        else
            publicaVolumes();
        // A stopped run does not commit its receipt rows.
        if (!parar()) transacao.confirma();
    }
    // Every table is released before fechaTudo, so a stopped run can then drop the two receipt
    // tables; errors while dropping them are ignored.
    emp.reset();
    vinc.reset();
    proId_.reset();
    proEs_.reset();
    banco_.fechaTudo();
    if (parar()) {
        try {
            banco_.apagaTabela("te8ProID");
            banco_.apagaTabela("te8ProES");
        } catch (const store::ErroStore&) {
        }
    }
    // An error wins over a cancel; Sucesso requires neither.
    r_.codigo = erro_        ? ResultadoGravacao::Erro
                : cancelado_ ? ResultadoGravacao::Cancelada
                             : ResultadoGravacao::Sucesso;
    return r_;
}

} // namespace

ResultadoGeracao GeraArquivoDeclaracao(store::Banco& banco, const Unidades& unidades, Interacao& ui,
                                       const ParametrosGeracao& p, Escritor* escritor) {
    store::Liberacao libera{banco};
    // Used only when the caller passes no writer; it lives until the call returns.
    EscritorArquivo arquivo;
    Geracao g(banco, unidades, ui, p, escritor ? *escritor : arquivo);
    return g.executa();
}

} // namespace tevora::recording

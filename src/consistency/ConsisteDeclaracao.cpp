#include "consistency/ConsisteDeclaracao.h"

#include "consistency/Execucao.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <algorithm>
#include <optional>

namespace tevora::consistencia {

using validacao::Codigo;

ResultadoConsistencia ConsisteDeclaracao(store::Banco& banco, const store::Referencias& refs, Interacao& ui,
                                         ContadorErroAviso& contador, const ParametrosConsistencia& p) {
    store::Liberacao libera{banco};
    Execucao e(banco, refs, ui, contador, p);
    return e.executa();
}

Execucao::Execucao(store::Banco& banco, const store::Referencias& refs, Interacao& ui, ContadorErroAviso& contador,
                   const ParametrosConsistencia& p)
    : banco_(banco), refs_(refs), ui_(ui), p_(p), gravador_(banco, contador),
      raizes_(validacao::CarregaRaizesProtegidas(refs)), pisFixos_(validacao::CarregaPisNomesFixos(refs)),
      tabEmp_(p.copiasDeTrabalho ? "te8Emp" : "BD8EMP"), tabVinc_(p.copiasDeTrabalho ? "te8Vinc" : "BD8VINC"),
      tabResp_(p.copiasDeTrabalho ? "te8Resp" : "BD8RESP") {}

bool Execucao::marcadoRetificacao(const store::Registro& r) const {
    // Store rows without the column were never copied for a rectification.
    for (const auto& c : r.colunas())
        if (c.nome == "InRetificacao") return r.logico("InRetificacao");
    return false;
}

ResultadoConsistencia Execucao::executa() {
    ui_.limpaCancelamento();
    errosContados_ = 0;
    parar_ = false;
    gravador_.inicia();

    store::Tabela emp = banco_.abre(tabEmp_);
    store::Tabela vinc = banco_.abre(tabVinc_);
    store::Tabela resp = banco_.abre(tabResp_);
    // The rows of the table, counted in its index, once and only when something kept aside is to
    // be checked against them.
    std::optional<std::int64_t> linhas;
    auto linhasVinc = [&] {
        if (!linhas) linhas = vinc.conta({});
        return *linhas;
    };
    ResumosCruzados* resumos = p_.resumosCruzados;
    cruzadas_.constroi(banco_, tabVinc_, resumos && resumos->linhas() == linhasVinc() ? resumos : nullptr);
    emp_ = &emp;
    {
        store::Registro e = emp.novo(), v = vinc.novo();
        colEst_ = ColunasDoEstabelecimento(e);
        colVinc_ = ColunasDoVinculo(v);
    }
    const bool soRetificacao = p_.selecao && p_.selecao->soMarcadosParaRetificacao;
    auto passaFiltro = [&](const store::Registro& e) { return !p_.anoBase || e["AnBase"] == *p_.anoBase; };
    auto examina = [&](const store::Registro& e, size_t posicao) {
        if (p_.selecao && !p_.selecao->marcado(posicao)) return false;
        return !soRetificacao || marcadoRetificacao(e);
    };

    long total = 0;
    {
        size_t posicao = 0;
        auto c = emp.percorre();
        while (c.proximo()) {
            const auto& e = c.registro();
            if (!passaFiltro(e)) continue;
            if (examina(e, posicao++)) total += 1 + validacao::Numero(e["NuVinculosEstabelecimento"]);
        }
    }
    passo_ = std::max(1.0, static_cast<double>(total) / 100.0);
    contadorPasso_ = 0;
    posicaoBarra_ = 0;
    ui_.progresso(0, 100);

    store::LinhasGuardadas* guardados =
        p_.vinculosGuardados && p_.vinculosGuardados->prontas(linhasVinc()) ? p_.vinculosGuardados : nullptr;
    store::Registro lido = vinc.novo();
    bool interrompida = false;
    try {
        if (p_.criticaResponsavel) {
            tipoRegistro_ = 0;
            auto c = resp.percorreNatural();
            if (c.proximo()) {
                store::Registro r = c.registro();
                criticaResponsavel(r);
            }
        }
        size_t posicao = 0;
        auto c = emp.percorre();
        while (c.proximo()) {
            const store::Registro& e = c.registro();
            if (!passaFiltro(e)) continue;
            if (!examina(e, posicao++)) continue;
            estAtual_ = &e;
            vincAtual_ = nullptr;
            tipoRegistro_ = 1;
            criticaEstabelecimento(e);
            passoProgresso();
            verificaCancelamento();
            verificaLimite();

            anoReferencia_ =
                validacao::AnoReferencia(kAnoBase, e["InEncerramentoAtividade"], e["DaEncerramentoAtividade"]);
            long examinados = 0;
            auto examinaVinculo = [&](const store::Registro& v) {
                if (soRetificacao && !marcadoRetificacao(v)) return;
                ++examinados;
                vincAtual_ = &v;
                tipoRegistro_ = 2;
                criticaVinculo(v);
                passoProgresso();
                verificaCancelamento();
                verificaLimite();
            };
            const std::vector<std::string> chave{e["AnBase"], e["CoCgcCeiEstabelecimento"],
                                                 e["NuPrefixoEstabelecimento"]};
            if (guardados) {
                vinc.percorreRids(chave, [&](std::int64_t rid) {
                    if (!guardados->le(rid, lido))
                        throw store::ErroStore(store::codigo::ErroArquivo,
                                               "Não foi possível ler os vínculos guardados na análise.");
                    examinaVinculo(lido);
                    return true;
                });
            } else {
                auto cv = vinc.percorre(chave);
                while (cv.proximo()) examinaVinculo(cv.registro());
            }
            vincAtual_ = nullptr;
            tipoRegistro_ = 1;
            falhasDoEstabelecimento(e, examinados);
        }
    } catch (const FimDaExecucao& f) {
        interrompida = f.interrompida;
    }
    estAtual_ = vincAtual_ = nullptr;
    emp_ = nullptr;
    gravador_.termina();
    ui_.progresso(100, 100);
    if (interrompida) return ResultadoConsistencia::Interrompida;
    return ResultadoDasFalhas(gravador_.erroEncontrado(), gravador_.avisoEncontrado());
}

void Execucao::falhasDoEstabelecimento(const store::Registro& e, long examinados) {
    if (examinados == 0 && e["InKivoNegEstabelecimento"] == "0")
        falha(true, "1673", {{"1661", "0"}, {"1622", e["InKivoNegEstabelecimento"]}});
    long estrangeiros = validacao::Numero(e["NuEstrangeirosEstabelec"]);
    if (examinados > 4 && estrangeiros > 0 && examinados / 3 < estrangeiros)
        falha(false, "1670", {{"1661", std::to_string(examinados)}, {"1659", e["NuEstrangeirosEstabelec"]}});
    verificaLimite();
}

void Execucao::falhaComAvisos(const Codigo& codigo, std::initializer_list<Campo> campos,
                              std::initializer_list<const char*> avisos) {
    bool aviso = std::any_of(avisos.begin(), avisos.end(), [&](const char* a) { return codigo == a; });
    falha(!aviso, codigo, campos);
}

void Execucao::falha(bool erro, const Codigo& codigo, std::initializer_list<Campo> campos) {
    for (const auto& c : campos) grava(erro, codigo, c);
    if (erro) contaErro();
}

void Execucao::grava(bool erro, const std::string& codigo, const Campo& campo) {
    // The row is filled in a buffer kept from fault to fault, which the gravador copies.
    LinhaErroAviso& l = linha_;
    l.tiporegistro.assign(1, static_cast<char>('0' + tipoRegistro_));
    l.retorno = codigo;
    l.lbl = campo.lbl;
    l.Conteudo = campo.conteudo;
    const bool comEstabelecimento = tipoRegistro_ >= 1 && estAtual_;
    const bool comVinculo = tipoRegistro_ == 2 && vincAtual_;
    auto copia = [](std::string& destino, bool tem, const store::Registro* r, size_t posicao) {
        if (tem)
            destino = r->valor(posicao);
        else
            destino.clear();
    };
    copia(l.inscricao, comEstabelecimento, estAtual_, colEst_.inscricao);
    copia(l.tipoinscricao, comEstabelecimento, estAtual_, colEst_.tipoInscricao);
    copia(l.prefixo, comEstabelecimento, estAtual_, colEst_.prefixo);
    copia(l.razaosocial, comEstabelecimento, estAtual_, colEst_.razao);
    copia(l.copispasep, comVinculo, vincAtual_, colVinc_.pis);
    copia(l.DaAdmissao, comVinculo, vincAtual_, colVinc_.admissao);
    copia(l.usoempresa, comVinculo, vincAtual_, colVinc_.uso);
    copia(l.noempregado, comVinculo, vincAtual_, colVinc_.nome);
    copia(l.CoCgcVinculado, comVinculo, vincAtual_, colVinc_.cgcVinculado);
    gravador_.acrescenta(erro, l);
}

void Execucao::contaErro() {
    if (++errosContados_ == kLimiteErros + 1) {
        ui_.mostra(TipoDialogo::Aviso, kAvisoLimiteErros);
        parar_ = true;
    }
}

void Execucao::verificaCancelamento() {
    ui_.processaEventos();
    if (!ui_.cancelamentoPedido()) return;
    if (Interromper(ui_)) throw FimDaExecucao{true};
    ui_.limpaCancelamento();
}

void Execucao::passoProgresso() {
    contadorPasso_ += 1;
    if (contadorPasso_ > passo_) {
        long n = static_cast<long>(contadorPasso_ / passo_);
        posicaoBarra_ = std::min(100L, posicaoBarra_ + n);
        contadorPasso_ -= n * passo_;
        ui_.progresso(posicaoBarra_, 100);
        ui_.processaEventos();
    }
}

} // namespace tevora::consistencia

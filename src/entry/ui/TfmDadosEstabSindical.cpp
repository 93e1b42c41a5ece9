// The establishment screen: the union page, its two questions, five CNPJs and four amounts.

#include "entry/ValorDigitado.h"
#include "entry/ui/TfmDadosEstab.h"
#include "validation/Estabelecimento.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Sindical.h"

namespace tevora::ui {

using namespace validacao;

namespace {

// The beneficiary kinds in the order of the screen's helper.
EspecieSindical especie(int i) { return static_cast<EspecieSindical>(i); }

// Toggles enabled and read-only together, so a field is either fully editable or fully locked.
void habilita(QLineEdit* e, bool sim) {
    e->setEnabled(sim);
    e->setReadOnly(!sim);
}

} // namespace

// Each CNPJ field is registered twice. The leave check (saida true) lets an empty field pass and
// asks the patronal question. The Ok check (saida false) also judges an empty field and never
// asks. Amount fields use the registra default moment and are paired with their CNPJ field.
void TfmDadosEstab::ligaSindicais() {
    auto ok = [this](QWidget* campo, auto critica) { criticas_->registra(campo, critica, Momento::Ok); };
    auto saida = [this](QWidget* campo, auto critica) { criticas_->registra(campo, critica, Momento::Saida); };

    ok(dbrCentralizada_, [this] { return criticaCentralizacaoContraCnpj(); });
    saida(deSindical_, [this] { return criticaCnpjSindical(true); });
    ok(deSindical_, [this] { return criticaCnpjSindical(false); });
    // Each amount check also gets its beneficiary CNPJ field, so an amount without a CNPJ is
    // refused there.
    criticas_->registra(deValorSindical_, [this] { return criticaValor(deValorSindical_, deSindical_); });
    ok(dbrSindicato_, [this] { return criticaSindicalizadaContraCnpj(); });
    saida(deAssociativa_, [this] { return criticaCnpjAssociativa(true); });
    ok(deAssociativa_, [this] { return criticaCnpjAssociativa(false); });
    criticas_->registra(deValorAssociativa_, [this] { return criticaValor(deValorAssociativa_, deAssociativa_); });
    criticas_->registra(deValorAssistencial_, [this] { return criticaValor(deValorAssistencial_, deAssistencial_); });
    criticas_->registra(deValorConfederativa_,
                        [this] { return criticaValor(deValorConfederativa_, deConfederativa_); });
    // 2 and 3 are the positions that especie casts to EspecieSindical.
    saida(deAssistencial_, [this] { return criticaCnpjBeneficiario(deAssistencial_, 2, true); });
    ok(deAssistencial_, [this] { return criticaCnpjBeneficiario(deAssistencial_, 2, false); });
    saida(deConfederativa_, [this] { return criticaCnpjBeneficiario(deConfederativa_, 3, true); });
    ok(deConfederativa_, [this] { return criticaCnpjBeneficiario(deConfederativa_, 3, false); });
    saida(dbeCNPJCentralizada_, [this] { return criticaCnpjCentralizador(true); });
    ok(dbeCNPJCentralizada_, [this] { return criticaCnpjCentralizador(false); });
    ok(deNatJuridica_, [this] { return criticaNaturezaSindical(); });

    // Both buttons of a question share one jump handler, so either choice rearranges the dependent
    // fields. The handler returns nullptr.
    for (auto* b : {rbCentralizadaSim_, rbCentralizadaNao_})
        saltos_[b] = [this]() -> QWidget* {
            saiDaCentralizacao();
            return nullptr;
        };
    for (auto* b : {rbSindicatoSim_, rbSindicatoNao_})
        saltos_[b] = [this]() -> QWidget* {
            saiDaSindicalizacao();
            return nullptr;
        };
}

ResultadoCritica TfmDadosEstab::criticaCentralizacaoContraCnpj() {
    // A refusal here puts focus on the Yes button of the centralisation question.
    return recusa(ValidaCentralizadaComCnpj(grCentralizada_->valor(), cnpjCentralizada_->valor()), rbCentralizadaSim_);
}

ResultadoCritica TfmDadosEstab::criticaCnpjCentralizador(bool saida) {
    const std::string cnpj = cnpjCentralizada_->valor();
    const std::string inscricao = registro_["CoCgcCeiEstabelecimento"];
    // Leaving an empty field passes; on Ok an empty centralising CNPJ still goes through
    // ValidaCentralizacao below.
    if (saida && Vazio(cnpj)) return ResultadoCritica::ok();
    if (!Vazio(cnpj)) {
        auto c = ValidaCnpjCentralizador(cnpj, inscricao);
        // Codes 0051, 0050 and 3740 are let through here. 3740 is decided by the root comparison
        // further down.
        if (c != kValido && c != "0051" && c != "0050" && c != "3740") return recusa(c, dbeCNPJCentralizada_);
        // A centralising CNPJ and a union CNPJ cannot both be filled; the refusal points at the
        // union field.
        if (!VazioOuZeros(cnpjSindical_->valor())) return recusa("3695", deSindical_);
    }
    if (auto c = ValidaCentralizacao(tipo(), cnpj, grCentralizada_->valor(), false); c != kValido) {
        // The field is re-enabled so the user can correct it after the refusal.
        habilita(dbeCNPJCentralizada_, true);
        return recusa(c, dbeCNPJCentralizada_);
    }
    // Both numbers must share their first eight digits. For example, an inscription 12345678000190
    // accepts 12345678000270 but refuses 87654321000100 with 3740.
    if (!Vazio(cnpj) && cnpj.substr(0, 8) != inscricao.substr(0, 8)) return recusa("3740", dbeCNPJCentralizada_);
    return recusa(ValidaCentralizadaComCnpj(grCentralizada_->valor(), cnpj), rbCentralizadaSim_);
}

bool TfmDadosEstab::confirmaSindicatoPatronal(const std::string& cnpj, bool comO) {
    // An empty or all-zero CNPJ, or one the references accept as an employer union, needs no
    // question.
    if (VazioOuZeros(cnpj) || ValidaSindicatoEmpregador(cnpj, contexto_.referencias()) == kValido) return true;
    const std::string texto = std::string("Este campo deve ser preenchido obrigatoriamente ") +
                              (comO ? "com o CNPJ" : "como CNPJ") + " da entidade sindical patronal. Confirma?";
    return contexto_.ui.mostra(TipoDialogo::Confirmacao, texto, {Botao::Sim, Botao::Nao}) == Botao::Sim;
}

ResultadoCritica TfmDadosEstab::criticaCnpjSindical(bool saida) {
    const std::string cnpj = cnpjSindical_->valor();
    if (saida && Vazio(cnpj)) return ResultadoCritica::ok();
    auto c = ValidaCnpjSindical(cnpj, EspecieSindical::Sindical, NivelSindical::Estabelecimento,
                                registro_["CoCgcCeiEstabelecimento"], false);
    if (c != kValido) return recusa(c, deSindical_);
    // Declining the patronal question refuses with an empty code and keeps focus on the union
    // field.
    if (saida && !confirmaSindicatoPatronal(cnpj, false)) return ResultadoCritica::recusa("", deSindical_);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaValor(QLineEdit* valor, QLineEdit* cnpj) {
    const QString texto = valor->text().trimmed();
    // Empty and "0,00" are normalised to "0,00" and accepted without looking at the CNPJ.
    if (texto.isEmpty() || texto == "0,00") {
        valor->setText("0,00");
        return ResultadoCritica::ok();
    }
    auto lido = entrada::ConverteValor(texto.toStdString(), 9);
    if (lido.codigo != kValido) return recusa(lido.codigo, valor);
    if (auto c = ValidaValorContribuicao(lido.centavos, 9, false); c != kValido) return recusa(c, valor);
    // The accepted amount is rewritten in display form before the CNPJ cross-check, so the field
    // shows it formatted even if that check fails.
    valor->setText(QString::fromStdString(entrada::ExibeValor(lido.centavos)));
    // The CNPJ is read without mask literals, and a refusal here focuses the CNPJ field, not the
    // amount.
    return recusa(ValidaValorSemCnpj(TextoSemLiterais(*cnpj).toStdString(), lido.centavos), cnpj);
}

ResultadoCritica TfmDadosEstab::criticaSindicalizadaContraCnpj() {
    auto c = ValidaSindicalizadaComCnpj(grSindicato_->valor(), cnpjAssociativa_->valor());
    // For 3756 the associative fields are re-enabled so the missing CNPJ can be typed.
    if (c == "3756") {
        habilitaAssociativa(true);
        return recusa(c, deAssociativa_);
    }
    // 3721 points at the Yes button of the question; every other code points at the associative
    // CNPJ.
    return recusa(c, c == "3721" ? static_cast<QWidget*>(rbSindicatoSim_) : deAssociativa_);
}

ResultadoCritica TfmDadosEstab::criticaCnpjAssociativa(bool saida) {
    const std::string cnpj = cnpjAssociativa_->valor();
    if (saida && Vazio(cnpj)) return ResultadoCritica::ok();
    auto c = ValidaCnpjSindical(cnpj, EspecieSindical::Associativa, NivelSindical::Estabelecimento,
                                registro_["CoCgcCeiEstabelecimento"], false);
    if (c != kValido) return recusa(c, deAssociativa_);
    // A valid CNPJ is still checked against the union-member answer, so the answer and the CNPJ
    // cannot disagree.
    if (auto r = criticaSindicalizadaContraCnpj(); !r.aceito()) return r;
    if (saida && !confirmaSindicatoPatronal(cnpj, true)) return ResultadoCritica::recusa("", deAssociativa_);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaCnpjBeneficiario(QLineEdit* campo, int tipoEspecie, bool saida) {
    // Reads the text without mask literals, where the other CNPJ checks use valor().
    const std::string cnpj = TextoSemLiterais(*campo).toStdString();
    if (saida && Vazio(cnpj)) return ResultadoCritica::ok();
    auto c = ValidaCnpjSindical(cnpj, especie(tipoEspecie), NivelSindical::Estabelecimento,
                                registro_["CoCgcCeiEstabelecimento"], false);
    if (c != kValido) return recusa(c, campo);
    if (saida && !confirmaSindicatoPatronal(cnpj, true)) return ResultadoCritica::recusa("", campo);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaNaturezaSindical() {
    // This only warns; the result is always accepted.
    aviso(ValidaSemInformacaoSindical(cnpjSindical_->valor(), cnpjCentralizada_->valor(), grKivo_->valor(), false,
                                      grSimples_->valor(), natureza_->valor()));
    return ResultadoCritica::ok();
}

void TfmDadosEstab::saiDaCentralizacao() {
    const std::string resposta = grCentralizada_->valor();
    // Answer "2" clears and locks the centralising CNPJ and opens the union CNPJ and its amount.
    if (resposta == "2") {
        cnpjCentralizada_->defineValor("");
        habilita(dbeCNPJCentralizada_, false);
        habilita(deSindical_, true);
        habilita(deValorSindical_, true);
        deSindical_->setFocus(Qt::TabFocusReason);
        return;
    }
    // With no answer yet, the centralising field is opened and focused.
    if (resposta.empty()) {
        habilita(dbeCNPJCentralizada_, true);
        dbeCNPJCentralizada_->setFocus(Qt::TabFocusReason);
        return;
    }
    const std::string inscricao = registro_["CoCgcCeiEstabelecimento"];
    std::string cnpj = cnpjCentralizada_->valor();
    // For type "1", an empty centralising CNPJ starts from the first eight digits of the
    // establishment's inscription.
    if (Vazio(cnpj) && tipo() == "1") cnpj = inscricao.substr(0, 8);
    if (auto c = ValidaCentralizacao(tipo(), cnpj, "1", false); c != kValido) {
        // If centralisation is not allowed, the code is shown as a warning and the answer is
        // forced to "2" with the union field opened.
        aviso(c);
        cnpjCentralizada_->defineValor("");
        habilita(dbeCNPJCentralizada_, false);
        grCentralizada_->defineValor("2");
        habilita(deSindical_, true);
        deSindical_->setFocus(Qt::TabFocusReason);
        return;
    }
    habilita(dbeCNPJCentralizada_, true);
    // Centralising and a union CNPJ exclude each other, so the union CNPJ is cleared, its amount
    // reset to "0,00", and both are locked.
    cnpjSindical_->defineValor("");
    habilita(deSindical_, false);
    deValorSindical_->setText("0,00");
    habilita(deValorSindical_, false);
    cnpjCentralizada_->defineValor(cnpj);
    dbeCNPJCentralizada_->setFocus(Qt::TabFocusReason);
}

void TfmDadosEstab::saiDaSindicalizacao() {
    const std::string resposta = grSindicato_->valor();
    // "2" locks the associative fields; "1" opens and focuses them; any other answer opens them
    // but moves on to the assistential CNPJ.
    if (resposta == "2") {
        habilitaAssociativa(false);
        deAssistencial_->setFocus(Qt::TabFocusReason);
    } else {
        habilitaAssociativa(true);
        (resposta == "1" ? deAssociativa_ : deAssistencial_)->setFocus(Qt::TabFocusReason);
    }
}

} // namespace tevora::ui

// The remuneration pages of the employee screen: the twelve months with their overtime hours, the
// 13th salary, the amounts paid at termination with their month counts, and the rules run on
// exit and on Ok. The rules are those of validation/Remuneracao and validation/RemuneracaoMensal.

#include "entry/ui/TfmDadosEmpreg.h"
#include "validation/Formatos.h"
#include "validation/Mensagens.h"
#include "validation/Remuneracao.h"

#include <algorithm>

namespace tevora::ui {

using validacao::Apara;
using validacao::Codigo;
using validacao::kValido;

namespace {

// Linear search of the codes returned by a validation call; true when c appears at least once, so
// repeated codes make no difference.
bool contem(const std::vector<Codigo>& codigos, std::string_view c) {
    return std::find(codigos.begin(), codigos.end(), c) != codigos.end();
}

// True when v equals any entry of lista exactly, with no trimming or padding, so callers pass
// values already normalised (for example the cause as "01", not "1"); an empty list always gives
// false.
bool umDe(const std::string& v, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (v == x) return true;
    return false;
}

// Indexed like competencias_: month-count field i belongs to amount verbas_[i + 2] and to
// kEspeciesMeses[i], so this order must follow the order of the last three termination amounts.
const validacao::ValorComMeses kEspeciesMeses[] = {
    validacao::ValorComMeses::BancoHoras, validacao::ValorComMeses::Dissidio, validacao::ValorComMeses::Gratificacoes};

} // namespace

// Most remuneration fields get two checks: a Saida variant (saida = true) that may also warn, ask
// for confirmation or move focus, and an Ok variant that only accepts or refuses.
void TfmDadosEmpreg::ligaCriticasRemuneracao() {
    using M = Momento;
    QWidget* mesAd = edits_.value("deMesAdiantamento");
    QWidget* mesFim = edits_.value("deMesParcelaFinal");
    criticas_->registra(
        mesAd, [this] { return criticaMes13(false, true); }, M::Saida);
    criticas_->registra(
        adiantamento_->edit(), [this] { return criticaValor13(false, true); }, M::Saida);
    criticas_->registra(
        mesFim, [this] { return criticaMes13(true, true); }, M::Saida);
    criticas_->registra(
        parcelaFinal_->edit(), [this] { return criticaValor13(true, true); }, M::Saida);
    criticas_->registra(
        mesAd, [this] { return criticaMes13(false, false); }, M::Ok);
    criticas_->registra(
        adiantamento_->edit(), [this] { return criticaValor13(false, false); }, M::Ok);
    criticas_->registra(
        mesFim, [this] { return criticaMes13(true, false); }, M::Ok);
    criticas_->registra(
        parcelaFinal_->edit(), [this] { return criticaValor13(true, false); }, M::Ok);
    // On exit, each month's value box and its hours box get their own check, interleaved month by
    // month.
    for (int m = 0; m < 12; ++m) {
        criticas_->registra(
            mensais_[m]->edit(), [this, m] { return criticaMes(m, true); }, M::Saida);
        criticas_->registra(
            horas_[m], [this, m] { return criticaHoras(m, true); }, M::Saida);
    }
    // For Ok, all twelve value checks are registered before any of the hours checks.
    for (int m = 0; m < 12; ++m)
        criticas_->registra(
            mensais_[m]->edit(), [this, m] { return criticaMes(m, false); }, M::Ok);
    for (int m = 0; m < 12; ++m)
        criticas_->registra(
            horas_[m], [this, m] { return criticaHoras(m, false); }, M::Ok);
    // Five termination amounts; only i = 2, 3, 4 have a month count, mapped to
    // competencias_[0..2]. For example, i = 3 pairs competencias_[1] with verbas_[3] and
    // kEspeciesMeses[1]; these registrations pass no Momento.
    for (int i = 0; i < 5; ++i) {
        criticas_->registra(verbas_[i]->edit(), [this, i] { return criticaRescisao(i); });
        if (i >= 2) criticas_->registra(competencias_[i - 2], [this, i] { return criticaMesesRescisao(i - 2); });
    }
    criticas_->registra(
        adiantamento_->edit(), [this] { return critica13ContraMedia(); }, M::Ok);
    // Attached to the January box, although the check looks at the whole year and may move focus
    // to another month.
    criticas_->registra(
        mensais_[0]->edit(), [this] { return criticaPresenca(); }, M::Ok);
}

// Index 0 is January; the values come from the boxes' centavos(), not from the stored columns.
std::array<std::string, 12> TfmDadosEmpreg::meses() const {
    std::array<std::string, 12> r;
    for (int m = 0; m < 12; ++m) r[m] = mensais_[m]->centavos();
    return r;
}

// Gathers the employee and establishment texts the remuneration rules read, trimmed and passed
// through ZerosEsquerda at the widths the rules compare: 4 for the dismissal and leave dates, 2
// for the cause, 3 for the leave days.
TfmDadosEmpreg::TextosRemuneracao TfmDadosEmpreg::textosRemuneracao() const {
    auto zeros = [](std::string s, int n) { return validacao::ZerosEsquerda(Apara(s), n); };
    TextosRemuneracao t;
    t.salario = salario_->centavos();
    t.tipoSalario = Apara(v("CoTipoSalarioContratual"));
    t.vinculo = Apara(v("CoVinculo"));
    t.admissao = v("DaAdmissaoEmpregado");
    t.desligamento = zeros(v("DaDesligamentoEmpregado"), 4);
    t.causa = zeros(v("CoCausaDesligamento"), 2);
    static const char* const kDatas[] = {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas",  "DaInicioSegundoAfas",
                                         "DaFinalSegundoAfas",   "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"};
    for (int i = 0; i < 6; ++i) t.afastamentos[i] = zeros(v(kDatas[i]), 4);
    t.dias = zeros(v("QtDiasAfas"), 3);
    // Taken from the establishment record, not from the employee fields.
    t.natureza = estab_["CoNaturezaJuridica"];
    t.instrucao = Apara(v("CoInstrucao"));
    t.nascimento = v("DaNascimentoEmpregado");
    // An empty disability code is sent as "0".
    t.deficiente = Apara(v("CoDeficienteFisico")).empty() ? "0" : Apara(v("CoDeficienteFisico"));
    t.anoReferencia = anoTrabalho_;
    t.anoBase = anoBase_;
    return t;
}

// Field-by-field copy into the validation struct; the leave loop is bounded by this struct's
// array, so d.afastamentos must hold at least as many entries.
validacao::DadosRemuneracao TfmDadosEmpreg::TextosRemuneracao::dados() const {
    validacao::DadosRemuneracao d;
    d.salarioContratual = salario;
    d.tipoSalario = tipoSalario;
    d.vinculo = vinculo;
    d.admissao = admissao;
    d.desligamento = desligamento;
    d.causaDesligamento = causa;
    for (size_t i = 0; i < afastamentos.size(); ++i) d.afastamentos[i] = afastamentos[i];
    d.diasAfastamento = dias;
    d.naturezaJuridica = natureza;
    d.instrucao = instrucao;
    d.nascimento = nascimento;
    d.coDeficiente = deficiente;
    d.anoReferencia = anoReferencia;
    d.anoBase = anoBase;
    return d;
}

// Checks one month's value. An empty box is first reset so it converts cleanly; a conversion error
// or any blocking code refuses with focus on the box. Only on exit are warnings shown, the
// below-contract confirmation asked and, for December, the year-wide check run.
ResultadoCritica TfmDadosEmpreg::criticaMes(int m, bool saida) {
    CaixaValor* caixa = mensais_[m];
    if (validacao::Vazio(caixa->edit()->text().toStdString())) caixa->defineCentavos({});
    auto r = caixa->converte();
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, caixa->edit());
    // January has no earlier month here, so it is compared with its own value.
    const std::string anterior = m == 0 ? r.centavos : mensais_[m - 1]->centavos();
    const TextosRemuneracao textos = textosRemuneracao();
    const auto codigos = validacao::ValidaRemuneracaoMensal(m + 1, r.centavos, anterior, textos.dados());
    for (const Codigo& c : codigos) {
        // The first blocking code in the order the rules returned them wins, not the order of this
        // list.
        if (umDe(c, {"0315", "0040", "X", "0310", "3503"})) return ResultadoCritica::recusa(c, caixa->edit());
    }
    if (saida) {
        for (const Codigo& c : codigos)
            if (umDe(c, {"0312", "0313", "0314", "0311"})) aviso(c);
        // Declining the confirmation refuses with an empty code, keeping the user in the box
        // without a further message.
        if (contem(codigos, "3728") &&
            !confirma("Atenção: O valor da remuneração declarada é menor do que o valor do salário contratual "
                      "informado. Confirma?"))
            return ResultadoCritica::recusa("", caixa->edit());
        // Reached only after every warning and the confirmation passed.
        if (m == 11) return criticaDezembro();
    }
    return ResultadoCritica::ok();
}

// Leaving December looks back over the year: an unpaid admission month sends the user to the
// December overtime (the last box of the months) instead of letting them leave the page.
ResultadoCritica TfmDadosEmpreg::criticaDezembro() {
    // The admission check gets the twelve box values, the admission date, the trimmed cause, the
    // three leave reasons and the work year.
    const Codigo semRemuneracao = validacao::ValidaAdmissaoSemRemuneracao(
        meses(), v("DaAdmissaoEmpregado"), Apara(v("CoCausaDesligamento")),
        {v("CoMotivoPrimAfas"), v("CoMotivoSeguAfas"), v("CoMotivoTercAfas")}, anoTrabalho_);
    aviso(semRemuneracao);
    bool todosZero = true;
    for (auto* c : mensais_) todosZero = todosZero && c->zero();
    // A year of all-zero months is only warned about (1060); it does not block on its own.
    if (todosZero) aviso("1060");
    // Refuses with an empty code and focus on December's hours box.
    if (semRemuneracao != kValido) return ResultadoCritica::recusa("", horas_[11]);
    return ResultadoCritica::ok();
}

// Hours are read from the stored column for month m, padded to width 3, not from the widget text;
// the format check runs before the month rule.
ResultadoCritica TfmDadosEmpreg::criticaHoras(int m, bool saida) {
    QLineEdit* campo = horas_[m];
    static const char* const kColunas[] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                           "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                           "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                           "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};
    const std::string horas = validacao::ZerosEsquerda(Apara(v(kColunas[m])), 3);
    if (auto c = validacao::ValidaHorasTrabalhadas(horas); c != kValido) return ResultadoCritica::recusa(c, campo);
    // The closure value is passed only when the establishment's closure flag is "1"; otherwise the
    // month rule gets an empty string.
    const std::string encerramento = estab_["InEncerramentoAtividade"] == "1"
                                         ? validacao::Trecho(estab_["DaEncerramentoAtividade"], 5, 4)
                                         : std::string();
    const Codigo c = validacao::ValidaHorasMes(m + 1, horas, mensais_[m]->centavos(), v("DaAdmissaoEmpregado"),
                                               validacao::ZerosEsquerda(Apara(v("DaDesligamentoEmpregado")), 4),
                                               encerramento, anoBase_);
    // 3698 does not block on Ok. On exit it shows the page holding the field and asks 3699: No
    // keeps the user there, otherwise focus moves to the next month's value box, or stays put
    // after December.
    if (c == "3698") {
        if (!saida) return ResultadoCritica::ok();
        paginas_->setCurrentWidget(pagina(campo));
        if (validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "3699") == Botao::Nao)
            return ResultadoCritica::recusa("", campo);
        if (m < 11) mensais_[m + 1]->edit()->setFocus();
        return ResultadoCritica::ok();
    }
    return recusa(c, campo);
}

// Normalises the stored 13th-salary month to two digits, writes it back and refreshes the
// month-name label before checking. Then it runs the format check, the check against admission
// and, on exit only, the check against dismissal, stopping at the first failure.
ResultadoCritica TfmDadosEmpreg::criticaMes13(bool final, bool saida) {
    const char* coluna = final ? "Me13ParcelaFinalEmpregado" : "Me13AdiantamentoEmpregado";
    QWidget* campo = edits_.value(final ? "deMesParcelaFinal" : "deMesAdiantamento");
    const std::string mes = validacao::ZerosEsquerda(Apara(v(coluna)), 2);
    define(coluna, mes);
    (final ? lbMesParcelaFinal_ : lbMesAdiantamento_)->setText(QString::fromStdString(validacao::NomeMes(mes)));
    Codigo c = final ? validacao::ValidaMes13ParcelaFinal(mes) : validacao::ValidaMes13Adiantamento(mes);
    if (c == kValido) c = validacao::Valida13AntesAdmissao(mes, v("DaAdmissaoEmpregado"), anoTrabalho_);
    if (c == kValido && saida)
        c = validacao::Valida13AposDesligamento(mes, validacao::ZerosEsquerda(Apara(v("DaDesligamentoEmpregado")), 4),
                                                final);
    // On Ok, code 0320 sends focus to the admission field rather than the month field.
    return recusa(c, c == "0320" && !saida ? edits_.value("deAdmissao") : campo);
}

// Checks an instalment value: conversion, the value rule, then month/value consistency, where 0332
// is only a warning on exit and ignored on Ok. The final instalment is also checked for order
// against the advance month.
ResultadoCritica TfmDadosEmpreg::criticaValor13(bool final, bool saida) {
    CaixaValor* caixa = final ? parcelaFinal_ : adiantamento_;
    auto r = caixa->converte();
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, caixa->edit());
    const std::string mes =
        validacao::ZerosEsquerda(Apara(v(final ? "Me13ParcelaFinalEmpregado" : "Me13AdiantamentoEmpregado")), 2);
    Codigo c =
        final ? validacao::ValidaValor13ParcelaFinal(r.centavos) : validacao::ValidaValor13Adiantamento(r.centavos);
    if (c != kValido) return ResultadoCritica::recusa(c, caixa->edit());
    c = validacao::Valida13MesValor(mes, r.centavos, final);
    if (c == "0332") {
        if (saida) aviso(c);
        c = kValido;
    }
    if (c == kValido && final)
        c = validacao::Valida13Ordem(validacao::ZerosEsquerda(Apara(v("Me13AdiantamentoEmpregado")), 2), mes);
    if (c != kValido) return ResultadoCritica::recusa(c, caixa->edit());
    // Leaving the final instalment warns 1061 when both instalments are zero and, if the
    // termination page is enabled, continues on its first amount.
    if (final && saida) {
        if (adiantamento_->zero() && parcelaFinal_->zero()) aviso("1061");
        if (rescisao_->isEnabled()) {
            paginas_->setCurrentWidget(pagina(rescisao_));
            verbas_[0]->edit()->setFocus();
        }
    }
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEmpreg::criticaRescisao(int i) {
    CaixaValor* caixa = verbas_[i];
    // While the termination page is disabled, none of its fields are checked.
    if (!rescisao_->isEnabled()) return ResultadoCritica::ok();
    auto r = caixa->converte();
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, caixa->edit());
    const std::string causa = validacao::ZerosEsquerda(Apara(v("CoCausaDesligamento")), 2);
    // The no-dismissal rule takes precedence; the value rule runs only when it passes.
    return recusa(validacao::ValidaRescisaoSemDesligamento(causa, r.centavos) != kValido
                      ? validacao::ValidaRescisaoSemDesligamento(causa, r.centavos)
                      : validacao::ValidaValorRescisao(r.centavos),
                  caixa->edit());
}

ResultadoCritica TfmDadosEmpreg::criticaMesesRescisao(int i) {
    if (!rescisao_->isEnabled()) return ResultadoCritica::ok();
    QLineEdit* campo = competencias_[i];
    // Mask characters are stripped before padding the count to two digits.
    const std::string meses = validacao::ZerosEsquerda(TextoSemLiterais(*campo).toStdString(), 2);
    const Codigo c = validacao::ValidaValorMeses(verbas_[i + 2]->centavos(), meses, kEspeciesMeses[i]);
    // 3680 is blamed on the month count; any other failure of the combined rule is blamed on the
    // paired amount, and only then is the count itself checked.
    if (c == "3680") return ResultadoCritica::recusa(c, campo);
    if (c != kValido) return ResultadoCritica::recusa(c, verbas_[i + 2]->edit());
    return recusa(validacao::ValidaMesesRescisao(meses), campo);
}

ResultadoCritica TfmDadosEmpreg::critica13ContraMedia() {
    // Advisory only: whatever code comes back is passed to aviso and Ok is never blocked here.
    aviso(validacao::Valida13ContraMedia(meses(), adiantamento_->centavos(), parcelaFinal_->centavos()));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEmpreg::criticaPresenca() {
    const TextosRemuneracao textos = textosRemuneracao();
    const auto codigos = validacao::ValidaPresencaRemuneracao(meses(), adiantamento_->centavos(),
                                                              parcelaFinal_->centavos(), textos.dados());
    // Only 1674 blocks; any other code from this rule is ignored.
    if (!contem(codigos, "1674")) return ResultadoCritica::ok();
    QWidget* foco = nullptr;
    for (auto* c : mensais_) {
        // Each month box is rewritten with its own value, and focus goes to the first zero month,
        // or to January if none is zero.
        c->defineCentavos(c->centavos());
        if (!foco && c->zero()) foco = c->edit();
    }
    return ResultadoCritica::recusa("1674", foco ? foco : mensais_[0]->edit());
}

// A dismissal in the base year reminds the user, on Ok, of the amounts paid at termination; a dismissal
// shown in the following year (an anticipated closure) and the causes without termination pay
// are not reminded.
void TfmDadosEmpreg::avisaRescisaoZerada() const {
    const std::string causa = validacao::ZerosEsquerda(Apara(v("CoCausaDesligamento")), 2);
    // Nothing is reminded when the dismissal date is empty or zeros, the cause is 00, 71, 78 or
    // 80, or the dismissal-year box differs from anoBase_.
    if (validacao::VazioOuZeros(v("DaDesligamentoEmpregado")) || umDe(causa, {"00", "71", "78", "80"}) ||
        deAnoDeslig_->text() != QString::number(anoBase_))
        return;
    std::array<std::string, 5> centavos;
    for (int i = 0; i < 5; ++i) centavos[i] = verbas_[i]->centavos();
    aviso(validacao::ValidaRescisaoZerada({centavos[0], centavos[1], centavos[2], centavos[3], centavos[4]}));
}

void TfmDadosEmpreg::aplicaCausaNaRescisao(const std::string& causa) {
    auto zera = [this] {
        for (auto* c : verbas_) c->defineCentavos({});
        for (auto* c : competencias_) c->clear();
    };
    // An empty cause or 00, 71, 78, 80 disables the termination page and clears the amounts, the
    // month counts, the dismissal date, the aviso_ amount and the dismissal year.
    if (umDe(causa, {"", "00", "71", "78", "80"})) {
        zera();
        define("DaDesligamentoEmpregado", "");
        aviso_->defineCentavos({});
        deAnoDeslig_->clear();
        rescisao_->setEnabled(false);
        return;
    }
    // These causes keep the page enabled but start it with cleared amounts and counts; any other
    // cause leaves the entered values untouched.
    if (umDe(causa, {"22", "30", "31", "40", "50"})) zera();
    rescisao_->setEnabled(true);
}

} // namespace tevora::ui

// The exit and Ok checks of the personal, admission, bond, leave and union pages. Each calls the
// rules of validation/ and the searches of entry/DadosEmpregado; the screen only decides where the
// focus goes and which codes are notices.

#include "entry/DadosEmpregado.h"
#include "entry/ui/TfmDadosEmpreg.h"
#include "validation/Desligamento.h"
#include "validation/EmpregadoRegras.h"
#include "validation/Estabelecimento.h"
#include "validation/Idades.h"
#include "validation/Inscricoes.h"
#include "validation/Mensagens.h"
#include "validation/Remuneracao.h"
#include "validation/Textos.h"

#include <QApplication>

namespace tevora::ui {

using validacao::Apara;
using validacao::Codigo;
using validacao::kValido;

namespace {

// The first refusal of a chain of rules.
Codigo primeiro(std::initializer_list<Codigo> codigos) {
    // Every rule in the list is evaluated before the call, since an initializer list is built in
    // full. The first refusal in list order wins; with none, the result is valid.
    for (const auto& c : codigos)
        if (c != kValido) return c;
    return kValido;
}

// Kinds of the five contributions, by index 0–4, parallel to `kCnpjColunas`, `cnpjs_` and
// `sindicais_`.
const validacao::EspecieSindical kEspecies[] = {
    validacao::EspecieSindical::Sindical, validacao::EspecieSindical::Associativa,
    validacao::EspecieSindical::Associativa, validacao::EspecieSindical::Assistencial,
    validacao::EspecieSindical::Confederativa};
const char* const kCnpjColunas[] = {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                    "CoCNPJAssistencial", "CoCNPJConfederativa"};

} // namespace

// The rules' messages go through the `CriticasSaida` created here. Cancel, Delete and Help are
// passed to `isenta` before any check is registered.
void TfmDadosEmpreg::ligaCriticas() {
    criticas_ = new CriticasSaida(this, contexto_.ui, contexto_.referencias());
    for (QWidget* w :
         {static_cast<QWidget*>(btCancelar_), static_cast<QWidget*>(btExcluir_), static_cast<QWidget*>(btAjuda_)})
        criticas_->isenta(w);
    auto e = [this](const char* n) { return static_cast<QWidget*>(edits_.value(n)); };
    using M = Momento;
    // By default a check runs both when its field is left and on Ok. Fields whose exit does more
    // than check, such as moving the focus, searching or asking, get separate `Saida` and `Ok`
    // versions.
    auto reg = [this](QWidget* w, auto f, M m = M::SaidaEOk) { criticas_->registra(w, f, m); };

    reg(
        e("dePisPasep"), [this] { return criticaPis(true); }, M::Saida);
    reg(
        e("dePisPasep"), [this] { return criticaPis(false); }, M::Ok);
    reg(e("deNomeEmpregado"), [this] { return criticaNome(); });
    reg(
        e("deNascimento"), [this] { return criticaNascimento(true); }, M::Saida);
    reg(
        e("deNascimento"), [this] { return criticaNascimento(false); }, M::Ok);
    reg(raca_->edit, [this] {
        return criticaCodigo(*raca_, validacao::ValidaRaca(raca_->campo->valor(), contexto_.referencias()));
    });
    reg(
        dgDeficiencia_, [this] { return criticaDeficiencia(true); }, M::Saida);
    reg(deficiente_->edit, [this] { return criticaDeficiencia(false); });
    reg(cbSexo_, [this] { return recusa(validacao::ValidaSexo(v("InSexo")), cbSexo_); });
    reg(
        nacionalidade_->edit, [this] { return criticaNacionalidade(true); }, M::Saida);
    reg(
        nacionalidade_->edit, [this] { return criticaNacionalidade(false); }, M::Ok);
    reg(e("deAnoChegada"), [this] { return criticaChegada(); });
    reg(instrucao_->edit, [this] {
        return criticaCodigo(*instrucao_,
                             validacao::ValidaInstrucao(instrucao_->campo->valor(), contexto_.referencias()));
    });
    reg(e("deCarteiraTrab"), [this] { return criticaCarteira(); });
    reg(e("deCarteiraTrabSerie"), [this] { return criticaSerie(); });
    reg(e("deCPF"), [this] { return criticaCpf(); });
    reg(e("deUsoEmpregado"),
        [this, e] { return recusa(validacao::ValidaTextoLivre(v("TxUsoEmpregado")), e("deUsoEmpregado")); });
    reg(e("deAdmissao"), [this] { return criticaAdmissao(); });
    reg(tipoAdmissao_->edit, [this] {
        return criticaCodigo(*tipoAdmissao_,
                             validacao::ValidaTipoAdmissao(tipoAdmissao_->campo->valor(), contexto_.referencias()));
    });
    reg(salario_->edit(), [this] { return criticaSalario(); });
    reg(e("deHoras"),
        [this, e] { return recusa(validacao::ValidaHorasSemanais(v("HoSemanaisEmpregado")), e("deHoras")); });
    reg(tipoSalario_->edit, [this] {
        return criticaCodigo(*tipoSalario_,
                             validacao::ValidaTipoSalario(tipoSalario_->campo->valor(), contexto_.referencias()));
    });
    reg(cbo_->edit, [this] { return criticaCbo(); });
    reg(vinculo_->edit, [this] { return criticaVinculo(); });
    reg(
        dgAlvara_, [this] { return criticaAlvara(true); }, M::Saida);
    reg(
        dgAlvara_, [this] { return criticaAlvara(false); }, M::Ok);
    reg(
        causa_->edit, [this] { return criticaCausa(true); }, M::Saida);
    reg(
        causa_->edit, [this] { return criticaCausa(false); }, M::Ok);
    reg(
        e("deDataDeslig"), [this] { return criticaDataDesligamento(true); }, M::Saida);
    reg(
        e("deDataDeslig"), [this] { return criticaDataDesligamento(false); }, M::Ok);
    // The same-person notice and the duplicate check are Ok-only. They are attached to the PIS and
    // admission fields, and a duplicate refusal focuses the admission date.
    reg(
        e("dePisPasep"), [this] { return criticaMesmaPessoa(); }, M::Ok);
    reg(
        e("deAdmissao"), [this] { return criticaDuplicidade(); }, M::Ok);
    reg(
        aviso_->edit(), [this] { return criticaAviso(true); }, M::Saida);
    reg(
        aviso_->edit(), [this] { return criticaAviso(false); }, M::Ok);
    reg(municipio_->edit, [this] { return criticaMunicipio(); });
    // Each of the three motives is checked when left, but only the first has an Ok check of its
    // own.
    for (int i = 0; i < 3; ++i) {
        reg(
            motivos_[i]->edit, [this, i] { return criticaMotivo(i, true); }, M::Saida);
        if (i == 0)
            reg(
                motivos_[i]->edit, [this] { return criticaMotivo(0, false); }, M::Ok);
    }
    // The order of the three motives is checked on Ok through the first motive's field, where its
    // refusal puts the focus.
    reg(
        motivos_[0]->edit, [this] { return criticaMotivos(); }, M::Ok);
    static const char* const kInicio[] = {"deInicioPrimAfas", "deInicioSeguAfas", "deInicioTercAfas"};
    static const char* const kFinal[] = {"deFinalPrimAfas", "deFinalSeguAfas", "deFinalTercAfas"};
    // Leave dates are checked only when left, never again on Ok.
    for (int i = 0; i < 3; ++i) {
        reg(
            e(kInicio[i]), [this, i] { return criticaDataAfastamento(i, true); }, M::Saida);
        reg(
            e(kFinal[i]), [this, i] { return criticaDataAfastamento(i, false); }, M::Saida);
    }
    reg(
        e("deDiasAfas"), [this] { return criticaDias(true); }, M::Saida);
    reg(
        e("deDiasAfas"), [this] { return criticaDias(false); }, M::Ok);
    // The filiation group is registered once, inside the first pass, since it is not per
    // contribution.
    for (int i = 0; i < 5; ++i) {
        reg(
            cnpjs_[i], [this, i] { return criticaCnpjSindical(i, true); }, M::Saida);
        reg(
            cnpjs_[i], [this, i] { return criticaCnpjSindical(i, false); }, M::Ok);
        reg(
            sindicais_[i]->edit(), [this, i] { return criticaValorSindical(i, true); }, M::Saida);
        reg(
            sindicais_[i]->edit(), [this, i] { return criticaValorSindical(i, false); }, M::Ok);
        if (i == 0) {
            reg(
                dbrSindicalizado_, [this] { return criticaFiliacao(true); }, M::Saida);
            reg(
                dbrSindicalizado_, [this] { return criticaFiliacao(false); }, M::Ok);
        }
    }
    // Clicking an option re-applies the enabling at once, with clearing, rather than waiting for
    // the group to be left.
    connect(&grupoDeficiencia_, &QButtonGroup::idClicked, this, [this] { habilitaDeficiencia(true); });
    connect(&grupoSindicalizado_, &QButtonGroup::idClicked, this, [this] { habilitaAssociativas(true); });
}

// After every check is registered: the exemption applies to the checks of these fields.
void TfmDadosEmpreg::liberaPaginasParaConsulta() {
    // Pages whose fields let the user look at another page without being checked.
    for (QWidget* p : {paginas_->widget(1), paginas_->widget(2), paginas_->widget(4), paginas_->widget(5)})
        for (QLineEdit* w : p->findChildren<QLineEdit*>())
            criticas_->isentaSomente(w, {btCancelar_, btExcluir_, btAjuda_, paginas_->tabBar()});
}

// A refusal clears the description so no stale name stays beside a wrong code; an accepted code
// refreshes it.
ResultadoCritica TfmDadosEmpreg::criticaCodigo(CampoCodigo& c, Codigo codigo, const char* colunaTexto) {
    (void)colunaTexto;
    if (codigo != kValido) {
        c.descricao->clear();
        return ResultadoCritica::recusa(codigo, c.edit);
    }
    mostraDescricao(c);
    return ResultadoCritica::ok();
}

// Only a new bond's PIS is checked; a stored one is fixed. On exit, a valid non-zero PIS is
// searched once. `ultimoPisProcurado_` is set before the search, so leaving again with the same
// PIS repeats nothing, found or not.
ResultadoCritica TfmDadosEmpreg::criticaPis(bool saida) {
    QWidget* campo = edits_.value("dePisPasep");
    if (!inclusao()) return ResultadoCritica::ok();
    const std::string pis = Apara(v("CoPisPasepEmpregado"));
    if (auto c = validacao::ValidaPisEmpregado(pis); c != kValido) return ResultadoCritica::recusa(c, campo);
    if (!saida || validacao::SoZeros(pis) || pis == ultimoPisProcurado_) return ResultadoCritica::ok();
    ultimoPisProcurado_ = pis;
    auto existente = entrada::VinculoDoPis(contexto_.banco(), estab_["AnBase"], pis);
    if (!existente) return ResultadoCritica::ok();
    // Answering "Não" to message 1050 ends the screen as `ProcuraPis`, carrying the PIS for the
    // browser. The check still passes so the closing is not blocked.
    if (validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "1050") == Botao::Nao) {
        pisProcurado_ = pis;
        fecha(Saida::ProcuraPis);
        return ResultadoCritica::ok();
    }
    // The person's fields are taken from the bond found with that PIS, zeros blanked as on
    // loading, and written through `define` so they reach the fields.
    store::Registro copia = *existente;
    entrada::ZerosEmBranco(copia);
    static const char* const kCopiados[] = {
        "NoEmpregado",         "DaNascimentoEmpregado", "CoNacionalidade",    "AnChegadaEmpregado",
        "CoTipoRaca",          "InDeficienteFisico",    "CoDeficienteFisico", "CoInstrucao",
        "NuCartTrabEmpregado", "SeCartTrabEmpregado",   "CoCpfEmpregado",     "InSexo"};
    for (const char* c : kCopiados) define(c, copia[c]);
    // The copied codes change descriptions, the arrival year, deficiency and permit, so all of
    // these are recomputed before the focus jumps to CPF.
    mostraDescricoes();
    habilitaChegada();
    habilitaDeficiencia(false);
    habilitaAlvara();
    edits_.value("deCPF")->setFocus();
    return ResultadoCritica::ok();
}

// The name accepted by the rule is written back, so the stored text is the rule's form of it.
ResultadoCritica TfmDadosEmpreg::criticaNome() {
    const std::string pis = Apara(v("CoPisPasepEmpregado"));
    auto r = validacao::ValidaNomeEmpregado(Apara(v("NoEmpregado")), pis, contexto_.referencias(), pisNomes_);
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, edits_.value("deNomeEmpregado"));
    define("NoEmpregado", r.texto);
    return ResultadoCritica::ok();
}

// Codes "0171" and "0176" are notices: shown on exit, silent on Ok, never refusing. Any other code
// refuses. The age at admission is judged only once the admission date is valid. The permit
// enabling depends on the birth year, so it is recomputed on acceptance.
ResultadoCritica TfmDadosEmpreg::criticaNascimento(bool saida) {
    QWidget* campo = edits_.value("deNascimento");
    const std::string nasc = v("DaNascimentoEmpregado");
    if (auto c = validacao::ValidaNascimento(nasc); c != kValido) return ResultadoCritica::recusa(c, campo);
    const Codigo ano = validacao::ValidaIdadeNoAnoReferencia(nasc, anoTrabalho_);
    const std::string adm = v("DaAdmissaoEmpregado");
    const Codigo admissao = validacao::DataValida(adm) ? validacao::ValidaIdadeNaAdmissao(nasc, adm) : kValido;
    for (const Codigo& c : {ano, admissao}) {
        if (c == kValido) continue;
        if (c != "0171" && c != "0176") return ResultadoCritica::recusa(c, campo);
        if (saida) aviso(c);
    }
    habilitaAlvara();
    return ResultadoCritica::ok();
}

// Leaving the group re-applies the enabling with clearing and moves on: to the code if the answer
// is "1", else to sex. The code is validated only for "1", and the description is refreshed either
// way.
ResultadoCritica TfmDadosEmpreg::criticaDeficiencia(bool saida) {
    const std::string indicador = grDeficiencia_->valor();
    if (saida) {
        habilitaDeficiencia(true);
        (indicador == "1" ? static_cast<QWidget*>(deficiente_->edit) : cbSexo_)->setFocus();
        return ResultadoCritica::ok();
    }
    const std::string codigo = Apara(v("CoDeficienteFisico"));
    if (indicador == "1") {
        if (auto c = validacao::ValidaDeficiencia(codigo, indicador, false, contexto_.referencias()); c != kValido)
            return ResultadoCritica::recusa(c, deficiente_->edit);
    }
    mostraDescricao(*deficiente_);
    return ResultadoCritica::ok();
}

// A refusal goes through `criticaCodigo` so the description clears. Only on exit does nationality
// "10" erase the arrival year. For another nationality, a notice appears when there are more than
// 5 bonds and foreigners exceed a third. For example, 9 bonds and 4 foreigners gives 4 > 9/3 = 3.
ResultadoCritica TfmDadosEmpreg::criticaNacionalidade(bool saida) {
    const std::string nac = Apara(v("CoNacionalidade"));
    if (auto c = validacao::ValidaNacionalidade(nac, contexto_.referencias()); c != kValido)
        return criticaCodigo(*nacionalidade_, c);
    mostraDescricao(*nacionalidade_);
    if (!saida) return ResultadoCritica::ok();
    if (nac == "10") define("AnChegadaEmpregado", "");
    habilitaChegada();
    if (nac != "10") {
        const auto n = entrada::ContaVinculos(contexto_.banco(), estab_["AnBase"], estab_["CoCgcCeiEstabelecimento"],
                                              estab_["NuPrefixoEstabelecimento"]);
        if (n.vinculos > 5 && n.estrangeiros > n.vinculos / 3) aviso("0393");
    }
    (nac == "10" ? instrucao_->edit : edits_.value("deAnoChegada"))->setFocus();
    return ResultadoCritica::ok();
}

// An empty year is checked as "0000". Its own format is skipped for nationality "10", but the
// cross rules with nationality, working year and birth date still run.
ResultadoCritica TfmDadosEmpreg::criticaChegada() {
    const std::string nac = Apara(v("CoNacionalidade")), nasc = v("DaNascimentoEmpregado");
    std::string ano = Apara(v("AnChegadaEmpregado"));
    if (ano.empty()) ano = "0000";
    return recusa(primeiro({nac == "10" ? kValido : validacao::ValidaAnoChegada(ano),
                            validacao::ValidaChegadaNacionalidade(ano, nac),
                            validacao::ValidaChegadaAposAnoReferencia(ano, anoTrabalho_, nac),
                            validacao::ValidaChegadaAntesNascimento(ano, nasc, nac)}),
                  edits_.value("deAnoChegada"));
}

// An empty number is checked as "0", and the rule tying the card to the bond runs only when a
// number was keyed.
ResultadoCritica TfmDadosEmpreg::criticaCarteira() {
    const std::string numero = Apara(v("NuCartTrabEmpregado"));
    return recusa(primeiro({validacao::ValidaNumeroCtps(numero.empty() ? "0" : numero),
                            numero.empty() ? kValido : validacao::ValidaCtpsComVinculo(numero, v("CoVinculo"))}),
                  edits_.value("deCarteiraTrab"));
}

// The form of the series is judged, against nationality and number, only when a series was keyed.
ResultadoCritica TfmDadosEmpreg::criticaSerie() {
    const std::string numero = Apara(v("NuCartTrabEmpregado")), serie = Apara(v("SeCartTrabEmpregado"));
    return recusa(
        primeiro({validacao::ValidaSerieCtps(serie), validacao::ValidaCtpsComSerie(numero, serie),
                  serie.empty() ? kValido : validacao::ValidaFormaSerieCtps(serie, v("CoNacionalidade"), numero)}),
        edits_.value("deCarteiraTrabSerie"));
}

// "3759" is dropped here, so it never blocks the field. The mandatory-CPF rule runs only once a
// bond code exists and the other rules pass; it weighs the permit answer.
ResultadoCritica TfmDadosEmpreg::criticaCpf() {
    const std::string cpf = Apara(v("CoCpfEmpregado")), numero = Apara(v("NuCartTrabEmpregado"));
    const std::string vinculo = Apara(v("CoVinculo")), deslig = v("DaDesligamentoEmpregado");
    Codigo c = primeiro({validacao::ValidaCpfEmpregado(cpf), validacao::ValidaCtpsOuCpf(numero, cpf, vinculo, deslig)});
    if (c == "3759") c = kValido; // a warning of the run
    if (c == kValido && !vinculo.empty()) c = validacao::ValidaCpfObrigatorio(cpf, vinculo, deslig, grAlvara_->valor());
    return recusa(c, edits_.value("deCPF"));
}

// An empty arrival year is passed as "0000". The age at admission is judged only with a valid
// birth date, and its "0171" is dropped here.
ResultadoCritica TfmDadosEmpreg::criticaAdmissao() {
    const std::string adm = v("DaAdmissaoEmpregado"), nasc = v("DaNascimentoEmpregado");
    const std::string ano = Apara(v("AnChegadaEmpregado")), nac = Apara(v("CoNacionalidade"));
    Codigo c = primeiro({validacao::ValidaAdmissao(adm), validacao::ValidaAdmissaoAposAnoReferencia(adm, anoTrabalho_),
                         validacao::ValidaAdmissaoAposEncerramento(estab_["DaEncerramentoAtividade"], adm),
                         validacao::ValidaAdmissaoAntesChegada(ano.empty() ? "0000" : ano, adm, nac)});
    if (c == kValido && validacao::DataValida(nasc)) {
        c = validacao::ValidaIdadeNaAdmissao(nasc, adm);
        if (c == "0171") c = kValido;
    }
    return recusa(c, edits_.value("deAdmissao"));
}

// A conversion failure is reported before the amount rules. The zero-salary rule needs a bond code
// to judge against.
ResultadoCritica TfmDadosEmpreg::criticaSalario() {
    auto r = salario_->converte();
    Codigo c = r.codigo == kValido ? validacao::ValidaSalarioContratual(r.centavos) : r.codigo;
    const std::string vinculo = Apara(v("CoVinculo"));
    if (c == kValido && !vinculo.empty()) c = validacao::ValidaSalarioZero(vinculo, r.centavos);
    return recusa(c, salario_->edit());
}

// The occupation is checked against the instruction only after the CBO itself is accepted.
ResultadoCritica TfmDadosEmpreg::criticaCbo() {
    const std::string cbo = Apara(v("CoCbo"));
    Codigo c = validacao::ValidaCbo(cbo, contexto_.referencias());
    if (c == kValido) c = validacao::ValidaOcupacaoInstrucao(Apara(v("CoInstrucao")), cbo, contexto_.referencias());
    return criticaCodigo(*cbo_, c);
}

// Deficiency is passed as "1" or "2"; an unanswered group counts as "2". An accepted bond code
// re-derives the permit enabling, which depends on it.
ResultadoCritica TfmDadosEmpreg::criticaVinculo() {
    const std::string vinculo = Apara(v("CoVinculo"));
    Codigo c = primeiro({validacao::ValidaVinculo(vinculo, contexto_.referencias()),
                         validacao::ValidaVinculoTipoEstabelecimento(vinculo, estab_["InInscrEstabelecimento"]),
                         validacao::ValidaVinculoPis(vinculo, Apara(v("CoPisPasepEmpregado"))),
                         validacao::ValidaAdmPublicaPorAtividade(vinculo, estab_["CoCnae2"]),
                         validacao::ValidaAdmPublicaPorNatureza(vinculo, estab_["CoNaturezaJuridica"]),
                         validacao::ValidaIdadeAprendiz(vinculo, v("DaNascimentoEmpregado"), v("DaAdmissaoEmpregado"),
                                                        grDeficiencia_->valor() == "1" ? "1" : "2", anoBase_)});
    auto r = criticaCodigo(*vinculo_, c);
    if (r.aceito()) habilitaAlvara();
    return r;
}

// An unanswered group is judged as "2". Only exit with "3133" and answer "2" leads to the notice
// and the deletion question. On "Sim", a new bond just closes as `Cancelado`, while a stored one
// is deleted and the screen accepted as `Excluido`, as `exclui` does.
ResultadoCritica TfmDadosEmpreg::criticaAlvara(bool saida) {
    const std::string alvara = grAlvara_->valor().empty() ? "2" : grAlvara_->valor();
    const Codigo c = validacao::ValidaMenorAlvara(alvara, v("DaNascimentoEmpregado"), Apara(v("CoVinculo")),
                                                  v("DaAdmissaoEmpregado"), anoBase_);
    if (!saida || c != "3133" || alvara != "2") return recusa(c, dgAlvara_);
    aviso("3533");
    // Only an explicit "Sim" deletes: a box closed with Esc keeps the bond.
    if (validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "3532") != Botao::Sim) {
        define("InAlvaraEmpregado", "2");
        paginas_->setCurrentIndex(0);
        edits_.value("deNomeEmpregado")->setFocus();
        return ResultadoCritica::ok();
    }
    if (inclusao()) {
        fecha(Saida::Cancelado);
    } else {
        auto n = entrada::ExcluiVinculo(contexto_.banco(), registro_, estab_);
        semVinculos_ = n.vinculos == 0;
        saida_ = Saida::Excluido;
        criticas_->descartaPendentes();
        QDialog::accept();
    }
    return ResultadoCritica::ok();
}

// An empty cause is judged as "00" by both rules. Only an accepted exit re-derives the date and
// notice enabling and passes the cause to the termination page.
ResultadoCritica TfmDadosEmpreg::criticaCausa(bool saida) {
    const std::string causa = Apara(v("CoCausaDesligamento"));
    Codigo c = validacao::ValidaCausaDesligamento(causa.empty() ? "00" : causa, contexto_.referencias());
    if (c == kValido)
        c = validacao::ValidaCausaEncerramento(estab_["InEncerramentoAtividade"], estab_["AnBase"],
                                               causa.empty() ? "00" : causa, anoBase_);
    auto r = criticaCodigo(*causa_, c);
    if (!r.aceito() || !saida) return r;
    habilitaDesligamento();
    aplicaCausaNaRescisao(causa);
    // The focus moved on before the cause opened its date: a person keying on goes to the date,
    // not past it into the notice or the municipality.
    QWidget* data = edits_.value("deDataDeslig");
    QWidget* foco = QApplication::focusWidget();
    if (data->isEnabled() && (foco == aviso_->edit() || foco == municipio_->edit)) data->setFocus(Qt::TabFocusReason);
    return r;
}

// An empty date is checked as "0000", and the format rule is skipped for all zeros. On exit, with
// a date and cause "11" or "21", the indemnified-notice question decides. Yes opens and focuses
// the notice; no clears it, closes it and moves to the municipality.
ResultadoCritica TfmDadosEmpreg::criticaDataDesligamento(bool saida) {
    QWidget* campo = edits_.value("deDataDeslig");
    std::string data = Apara(v("DaDesligamentoEmpregado"));
    if (data.empty()) data = "0000";
    const std::string causa = Apara(v("CoCausaDesligamento")), adm = v("DaAdmissaoEmpregado");
    Codigo c =
        primeiro({validacao::SoZeros(data) ? kValido : validacao::ValidaDataDesligamento(data, anoTrabalho_),
                  validacao::ValidaDataCausaDesligamento(data, causa.empty() ? "00" : causa),
                  validacao::ValidaDesligamentoAntesAdmissao(data, adm, anoTrabalho_),
                  validacao::ValidaDesligamentoAposEncerramento(data, estab_["DaEncerramentoAtividade"], anoTrabalho_),
                  validacao::ValidaDesligamentoAposEncerramentoPosterior(anoTrabalho_, data, anoBase_)});
    if (c != kValido) return ResultadoCritica::recusa(c, campo);
    if (!saida) return ResultadoCritica::ok();
    habilitaDesligamento();
    habilitaRescisao();
    if (!validacao::SoZeros(data) && (causa == "11" || causa == "21")) {
        if (confirma("O Aviso Prévio foi indenizado?")) {
            aviso_->edit()->setEnabled(true);
            aviso_->edit()->setFocus();
        } else {
            aviso_->defineCentavos({});
            aviso_->edit()->setEnabled(false);
            municipio_->edit->setFocus();
        }
    }
    return ResultadoCritica::ok();
}

// Never refuses; at most shows notice 3761. The search is skipped for an empty or all-zero PIS and
// receives this bond's own rid.
ResultadoCritica TfmDadosEmpreg::criticaMesmaPessoa() {
    const std::string pis = Apara(v("CoPisPasepEmpregado"));
    if (validacao::VazioOuZeros(pis)) return ResultadoCritica::ok();
    const bool outra =
        entrada::OutraPessoaComPis(contexto_.banco(), estab_["AnBase"], pis, Apara(v("NoEmpregado")),
                                   v("DaNascimentoEmpregado"), Apara(v("CoCpfEmpregado")), registro_.rid());
    if (outra) aviso("3761");
    return ResultadoCritica::ok();
}

// A copy of the record with the five key columns trimmed from the screen, completed as when
// saving, so the comparison sees what would be stored. The bond's own rid is passed along.
ResultadoCritica TfmDadosEmpreg::criticaDuplicidade() {
    store::Registro candidato = registro_;
    for (const char* c :
         {"CoPisPasepEmpregado", "DaAdmissaoEmpregado", "NoEmpregado", "DaDesligamentoEmpregado", "CoCbo"})
        candidato.define(c, Apara(v(c)));
    entrada::CompletaVinculo(candidato, estab_);
    const bool duplicado = entrada::VinculoDuplicado(contexto_.banco(), candidato, registro_.rid());
    return duplicado ? ResultadoCritica::recusa("1671", edits_.value("deAdmissao")) : ResultadoCritica::ok();
}

// A closed notice box passes. A zero amount is refused only on exit with cause "11" or "21", after
// an error box. If the user confirms it was indemnified, an empty refusal keeps the focus in the
// box; otherwise the box closes and the focus goes to the municipality.
ResultadoCritica TfmDadosEmpreg::criticaAviso(bool saida) {
    if (!aviso_->edit()->isEnabled()) return ResultadoCritica::ok();
    auto r = aviso_->converte();
    const std::string causa = Apara(v("CoCausaDesligamento"));
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, aviso_->edit());
    if (validacao::SoZeros(r.centavos)) {
        if (!saida || !(causa == "11" || causa == "21")) return ResultadoCritica::ok();
        contexto_.ui.mostra(TipoDialogo::Erro, "Informe o Aviso Prévio Indenizado.");
        if (confirma("O Aviso Prévio foi indenizado?")) return ResultadoCritica::recusa("", aviso_->edit());
        aviso_->edit()->setEnabled(false);
        municipio_->edit->setFocus();
        return ResultadoCritica::ok();
    }
    Codigo c =
        primeiro({validacao::ValidaAvisoPrevio(r.centavos), validacao::ValidaAvisoPrevioCausa(r.centavos, causa)});
    // A valid amount on exit sends the focus to the municipality.
    if (c == kValido && saida) municipio_->edit->setFocus();
    return recusa(c, aviso_->edit());
}

ResultadoCritica TfmDadosEmpreg::criticaMunicipio() {
    const std::string codigo = Apara(v("CoMunicipioTrabalho"));
    return criticaCodigo(*municipio_,
                         validacao::ValidaMunicipioTrabalhoEmpregado(codigo, false, contexto_.referencias()));
}

// An empty motive is judged as "00". Leaving a filled first motive also shows a reminder that the
// data refer to the base year.
ResultadoCritica TfmDadosEmpreg::criticaMotivo(int i, bool saida) {
    std::string motivo = Apara(motivos_[i]->campo->valor());
    auto r = criticaCodigo(*motivos_[i], validacao::ValidaMotivoAfastamento(motivo.empty() ? "00" : motivo));
    if (r.aceito() && saida && i == 0 && !motivo.empty())
        contexto_.ui.mostra(TipoDialogo::Informacao,
                            "As informações referem-se ao ano-base " + std::to_string(anoBase_) +
                                ".\nSe o início do afastamento ocorreu em anos anteriores, a data de início a ser "
                                "declarada será 01/01.");
    return r;
}

// `i` picks the leave (0–2) and `inicio` the start or end date. Empty dates are judged as "0000"
// and an empty motive as "00". An end date is compared with its start only after the other rules
// pass.
ResultadoCritica TfmDadosEmpreg::criticaDataAfastamento(int i, bool inicio) {
    static const char* const kInicio[] = {"DaInicioprimeiroAfas", "DaInicioSegundoAfas", "DaInicioTerceiroAfas"};
    static const char* const kFinal[] = {"DaFinalPrimeiroAfas", "DaFinalSegundoAfas", "DaFinalTerceiroAfas"};
    static const char* const kNomeInicio[] = {"deInicioPrimAfas", "deInicioSeguAfas", "deInicioTercAfas"};
    static const char* const kNomeFinal[] = {"deFinalPrimAfas", "deFinalSeguAfas", "deFinalTercAfas"};
    auto zeros = [](std::string s) { return s.empty() ? std::string("0000") : s; };
    const std::string data = zeros(Apara(v(inicio ? kInicio[i] : kFinal[i])));
    const std::string motivo = Apara(motivos_[i]->campo->valor());
    Codigo c =
        primeiro({validacao::ValidaDataAfastamento(data, anoTrabalho_),
                  validacao::ValidaAfastamentoMotivo(data, motivo.empty() ? "00" : motivo, inicio),
                  validacao::ValidaAfastamentoAntesAdmissao(data, v("DaAdmissaoEmpregado"), anoTrabalho_),
                  validacao::ValidaAfastamentoAposDesligamento(data, zeros(Apara(v("DaDesligamentoEmpregado"))))});
    if (c == kValido && !inicio) c = validacao::ValidaAfastamentoFimAntesInicio(zeros(Apara(v(kInicio[i]))), data);
    return recusa(c, edits_.value(inicio ? kNomeInicio[i] : kNomeFinal[i]));
}

// Empty motives are passed as "00", so gaps between them reach the order rule.
ResultadoCritica TfmDadosEmpreg::criticaMotivos() {
    auto m = [this](int i) {
        std::string s = Apara(motivos_[i]->campo->valor());
        return s.empty() ? std::string("00") : s;
    };
    return recusa(validacao::ValidaMotivosEmOrdem(m(0), m(1), m(2)), motivos_[0]->edit);
}

// The motive order is rechecked first and refused on the first motive. The days are then
// left-padded to three digits and written back, for example "5" becomes "005". An accepted exit
// jumps to the first CNPJ of the fifth page.
ResultadoCritica TfmDadosEmpreg::criticaDias(bool saida) {
    QWidget* campo = edits_.value("deDiasAfas");
    auto m = [this](int i) {
        std::string s = Apara(motivos_[i]->campo->valor());
        return s.empty() ? std::string("00") : s;
    };
    if (auto c = validacao::ValidaMotivosEmOrdem(m(0), m(1), m(2)); c != kValido)
        return ResultadoCritica::recusa(c, motivos_[0]->edit);
    const std::string dias = validacao::ZerosEsquerda(Apara(v("QtDiasAfas")), 3);
    define("QtDiasAfas", dias);
    Codigo c = primeiro({validacao::ValidaNumerico(dias, 3), validacao::ValidaDiasAfastamento(dias, m(0)),
                         validacao::ValidaMotivoSemDias(m(0), m(1), m(2), dias)});
    if (c != kValido) return ResultadoCritica::recusa(c, campo);
    if (saida) {
        paginas_->setCurrentIndex(4);
        cnpjs_[0]->setFocus();
    }
    return ResultadoCritica::ok();
}

// A disabled CNPJ passes, and codes "0051" and "0050" are dropped. On exit, a filled CNPJ missing
// from the workers' union table needs the user's confirmation, except the special CNPJ in
// contribution 0. A "Não" gives an empty refusal that keeps the focus there.
ResultadoCritica TfmDadosEmpreg::criticaCnpjSindical(int i, bool saida) {
    if (!cnpjs_[i]->isEnabled()) return ResultadoCritica::ok();
    const std::string cnpj = Apara(v(kCnpjColunas[i]));
    Codigo c = validacao::ValidaCnpjSindical(cnpj, kEspecies[i], validacao::NivelSindical::Empregado,
                                             estab_["CoCgcCeiEstabelecimento"], false);
    if (c == "0051" || c == "0050") c = kValido;
    if (c != kValido) return ResultadoCritica::recusa(c, cnpjs_[i]);
    if (saida && !validacao::VazioOuZeros(cnpj) &&
        validacao::ValidaSindicatoTrabalhadores(cnpj, contexto_.referencias()) != kValido &&
        !(i == 0 && cnpj == validacao::kCnpjSindicalEspecial) &&
        !confirma("Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade sindical laboral. Confirma?"))
        return ResultadoCritica::recusa("", cnpjs_[i]);
    return ResultadoCritica::ok();
}

// A disabled box passes. After conversion and the amount limit, "3687" is only a notice. Its
// CNPJ|amount key, for example "|1000" with no CNPJ, is remembered on exit so the same pair shows
// nothing twice. Any other result forgets the key.
ResultadoCritica TfmDadosEmpreg::criticaValorSindical(int i, bool saida) {
    CaixaValor* caixa = sindicais_[i];
    if (!caixa->edit()->isEnabled()) return ResultadoCritica::ok();
    auto r = caixa->converte();
    if (r.codigo != kValido) return ResultadoCritica::recusa(r.codigo, caixa->edit());
    if (auto c = validacao::ValidaValorContribuicao(r.centavos, 8, false); c != kValido)
        return ResultadoCritica::recusa(c, caixa->edit());
    const Codigo c = validacao::ValidaContribuicaoSemCnpj(Apara(v(kCnpjColunas[i])), r.centavos, kEspecies[i],
                                                          Apara(v("CoVinculo")));
    if (c == "3687") {
        const std::string dados = Apara(v(kCnpjColunas[i])) + "|" + r.centavos;
        if (saida && avisoSindical_[static_cast<size_t>(i)] != dados) aviso(c);
        if (saida) avisoSindical_[static_cast<size_t>(i)] = dados;
        return ResultadoCritica::ok();
    }
    avisoSindical_[static_cast<size_t>(i)].clear();
    return recusa(c, caixa->edit());
}

// Leaving the group re-applies the enabling with clearing. "1" moves to the first associative CNPJ
// and "2" to index 3; an unanswered group leaves the focus alone.
ResultadoCritica TfmDadosEmpreg::criticaFiliacao(bool saida) {
    const std::string filiado = grSindicalizado_->valor();
    if (saida) {
        habilitaAssociativas(true);
        if (filiado == "1")
            cnpjs_[1]->setFocus();
        else if (filiado == "2")
            cnpjs_[3]->setFocus();
        return ResultadoCritica::ok();
    }
    const std::string primeira = Apara(v("CoCNPJPrimAssociativa")), segunda = Apara(v("CoCNPJSegAssociativa"));
    // Unanswered, the bond could be stored but never recorded: the consistency run refuses it.
    return recusa(
        primeiro({validacao::ValidaSindicalizada(filiado), validacao::ValidaAssociadoSemCnpj(primeira, filiado),
                  validacao::ValidaSegundaAssociativa(segunda, filiado),
                  validacao::ValidaAssociativasIguais(primeira, segunda)}),
        dbrSindicalizado_);
}

} // namespace tevora::ui

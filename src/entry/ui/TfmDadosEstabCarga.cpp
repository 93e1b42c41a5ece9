// The establishment screen: loading the row, the screen's reactions to choices, its keys.

#include "entry/OpcaoAberta.h"
#include "entry/ValorDigitado.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/TfmDadosEstab.h"
#include "shell/ui/TfmAjuda.h"
#include "utilities/ui/TfmSemEmpregados.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Formatos.h"
#include "validation/Mensagens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

namespace tevora::ui {

using namespace validacao;

namespace {

// A zero-filled code kept as empty on screen.
std::string SemZeros(const std::string& v) { return SoZeros(v) ? std::string() : v; }

} // namespace

// Every line edit is cleared first, so nothing from a previous row remains. If the key has no row,
// 1006 is shown and the method returns before registro_ is assigned, leaving the controls empty.
void TfmDadosEstab::carrega() {
    for (auto* e : findChildren<QLineEdit*>()) e->clear();
    store::Banco& banco = contexto_.banco();
    if (!entrada::LeEstabelecimento(banco, chave_)) {
        MostraMensagem(contexto_.ui, contexto_.referencias(), "1006");
        return;
    }
    // The report comes before MarcaOpcaoAberta sets the mark to "0".
    if (modo_ == Modo::Alteracao)
        entrada::RelataOpcaoAberta(banco, contexto_.referencias(), contexto_.ui, chave_.anBase, chave_.inscricao,
                                   chave_.prefixo);
    entrada::MarcaOpcaoAberta(banco, chave_, "0");
    // Read again after the mark is written, and dereferenced without a check because the read
    // above found the row.
    registro_ = *entrada::LeEstabelecimento(banco, chave_);
    const auto vinculos = entrada::QuantosVinculos(banco, chave_);

    // The bound controls get a copy in which all-zero codes and closure date show blank and a
    // missing activity answer shows "1", so, for example, a stored CoCnae2 of "0000000" appears
    // empty; registro_ keeps the stored values.
    store::Registro mostrado = registro_;
    for (const char* c :
         {"CoCepEstabelecimento", "CoMunicipio", "CoCnae2", "CoNaturezaJuridica", "CoCNPJSindical", "CoCNPJAssociativa",
          "CoCNPJAssistencial", "CoCNPJConfederativa", "CoCNPJCentralizada", "DaEncerramentoAtividade"})
        mostrado.define(c, SemZeros(registro_[c]));
    if (mostrado["InAtividadeAnoBase"].empty()) mostrado.define("InAtividadeAnoBase", "1");
    vinculacao_.carrega(mostrado);
    // Numeric fields bypass the bound copy and are set through NumeroSemZeros from registro_.
    numero_->defineValor(entrada::NumeroSemZeros(registro_["NuEnderecoEstabelecimento"]));
    patMaior5_->defineValor(entrada::NumeroSemZeros(registro_["NuVinculoPatMaior5"]));
    patMenor5_->defineValor(entrada::NumeroSemZeros(registro_["NuVinculoPatMenor5"]));
    for (auto* p : percentuais_) p->defineValor(entrada::NumeroSemZeros(registro_[p->coluna()]));
    proprietarios_->defineValor(entrada::NumeroSemZeros(registro_["NuProprietEstabelecimento"]));
    mesDataBase_->defineValor(registro_["MeDataBase"]);

    // The inscription is formatted according to tipo(), the stored inscription type.
    mdInscricao_->setText(
        QString::fromStdString(FormataInscricaoCnpjCei(registro_["CoCgcCeiEstabelecimento"], tipo())));
    edPrefixo_->setText(QString::fromStdString(registro_["NuPrefixoEstabelecimento"]));
    carregaCeiVinculado();
    // Taken from registro_, which carregaCeiVinculado only reads, so it holds the stored value and
    // not the masked display.
    ceiVinculadoCarregado_ = registro_["CoCgcVinculado"];

    // With no employees the total shows "0" whatever QuantosVinculos counted; the links button
    // needs employees and an open conEmpreg.
    edTotalEmpreg_->setText(semEmpregados() ? "0" : QString::number(vinculos));
    btVinculos_->setEnabled(!semEmpregados() && bool(Aberturas::global().conEmpreg));
    dgEmAtividade_->setEnabled(true);

    // A description is looked up only for a code that is present and not all zeros, so a blank
    // code leaves the description field empty from the clear above.
    if (!registro_["CoCnae2"].empty() && registro_["CoCnae2"] != "0000000")
        edTxCNAE_->setText(
            QString::fromStdString(contexto_.referencias().campo("TB8CNAE", registro_["CoCnae2"], "NoCnae")));
    if (!registro_["CoNaturezaJuridica"].empty() && registro_["CoNaturezaJuridica"] != "0000")
        edTxNatJuridica_->setText(QString::fromStdString(
            contexto_.referencias().campo("TB8NATJU", registro_["CoNaturezaJuridica"], "NoNaturezaJuridica")));

    // The controls follow the stored answers without changing them: a row opened and saved
    // unchanged is stored unchanged.
    habilitaSimples(false);
    const std::string pat = registro_["InParticipaPAT"];
    // Any stored PAT answer other than "1" or "2" is shown as no answer; only "1" enables the PAT
    // page, and with limpa false the stored counts stay.
    if (pat != "1" && pat != "2") grPat_->defineValor("");
    habilitaPat(pat == "1", false);

    cbEncerramento_->setChecked(registro_["InEncerramentoAtividade"] == "1");
    habilitaDataEncerramento(cbEncerramento_->isChecked(), false);
    atualizaAnoBase();
    carregaSindicais();

    // The values are cleared, then shown through ExibeValor from the stored columns.
    for (auto* v : {deValorSindical_, deValorAssociativa_, deValorAssistencial_, deValorConfederativa_}) v->clear();
    deValorSindical_->setText(QString::fromStdString(entrada::ExibeValor(registro_["VaGlobalSindical"])));
    deValorAssociativa_->setText(QString::fromStdString(entrada::ExibeValor(registro_["VaGlobalAssociativa"])));
    deValorAssistencial_->setText(QString::fromStdString(entrada::ExibeValor(registro_["VaGlobalAssistencial"])));
    deValorConfederativa_->setText(QString::fromStdString(entrada::ExibeValor(registro_["VaGlobalConfederativa"])));
    // The associative fields stay enabled unless InSindicalizada is exactly "2", so an empty
    // answer enables them.
    habilitaAssociativa(registro_["InSindicalizada"] != "2", false);

    // Every load ends on the first page with focus on the street field.
    pcDados_->setCurrentIndex(0);
    deLogradouro_->setFocus();
}

// For tipo() "3" the linked CEI field is disabled and read-only, though its stored value is still
// shown.
void TfmDadosEstab::carregaCeiVinculado() {
    const bool cei = tipo() == "3";
    meCeiVinc_->setEnabled(!cei);
    meCeiVinc_->setReadOnly(cei);
    lbCeiVinc_->setEnabled(!cei);
    const std::string v = registro_["CoCgcVinculado"];
    // A 14-digit value loses its first two characters, e.g. "00123456789012" is shown as
    // "123456789012", and an all-zero one is shown empty.
    if (v.size() != 14 || !TodosDigitos(v)) {
        // Not a CEI the store would write: shown as it is, without a mask.
        ceiVinc_->defineMascaraExibicao({});
        ceiVinc_->defineMascaraFoco({});
        // Other values drop their masks and also lose two leading characters when longer than two.
        meCeiVinc_->setText(QString::fromStdString(v.size() > 2 ? v.substr(2) : v));
    } else if (SoZeros(v)) {
        ceiVinc_->defineValor("");
    } else {
        ceiVinc_->defineValor(v.substr(2));
    }
}

// InCentralizada decides which of the two CNPJ fields can be edited: "1" opens the centralising
// CNPJ and the union CNPJ only if one is stored, "2" does the reverse, and any other answer opens
// both.
void TfmDadosEstab::carregaSindicais() {
    const std::string c = registro_["InCentralizada"];
    const bool centralizadora = Presente(registro_["CoCNPJCentralizada"]);
    const bool sindical = Presente(registro_["CoCNPJSindical"]);
    auto habilita = [](QLineEdit* e, bool sim) {
        e->setEnabled(sim);
        e->setReadOnly(!sim);
    };
    if (c == "1") {
        habilita(dbeCNPJCentralizada_, true);
        habilita(deSindical_, sindical);
    } else if (c == "2") {
        habilita(deSindical_, true);
        habilita(dbeCNPJCentralizada_, centralizadora);
    } else {
        habilita(deSindical_, true);
        habilita(dbeCNPJCentralizada_, true);
    }
}

void TfmDadosEstab::atualizaAnoBase() {
    std::string ano = contexto_.valores.anoBase;
    // With base year N and an early closure declared by the checkbox and date, the label reads
    // N+1.
    if (entrada::EncerramentoAntecipado(cbEncerramento_->isChecked() ? "1" : "2", dataEncerramento_->valor(), ano))
        ano = std::to_string(Numero(ano) + 1);
    paAnoBase_->setText("Ano-Base " + QString::fromStdString(ano));
}

void TfmDadosEstab::habilitaSimples(bool limpa) {
    const std::string porte = grPorte_->valor();
    if (porte == "3") {
        // Not a small company: the answer is "Não", kept (and stored) while the group is disabled.
        grSimples_->defineValor("2");
        dgOptanteSimples_->setEnabled(false);
    } else {
        // With no size chosen and limpa set, the Simples answer is removed; any other size keeps
        // the current answer.
        if (porte.empty() && limpa) grSimples_->defineValor("");
        dgOptanteSimples_->setEnabled(true);
    }
}

void TfmDadosEstab::habilitaPat(bool sim, bool limpa) {
    paPat_->setEnabled(sim);
    // Enabling, or following a loaded row, leaves counts and percentages untouched; only a "no"
    // from the user clears them.
    if (sim || !limpa) return;
    patMaior5_->defineValor("");
    patMenor5_->defineValor("");
    for (auto* p : percentuais_) p->defineValor("");
}

void TfmDadosEstab::habilitaDataEncerramento(bool sim, bool limpa) {
    deDataEncerramento_->setReadOnly(!sim);
    deDataEncerramento_->setEnabled(sim);
    if (!sim && limpa) dataEncerramento_->defineValor("");
}

void TfmDadosEstab::habilitaAssociativa(bool sim, bool limpa) {
    for (auto* e : {deAssociativa_, deValorAssociativa_}) {
        e->setEnabled(sim);
        e->setReadOnly(!sim);
        // Disabled fields also lose their focus policy, so Tab passes over them.
        e->setFocusPolicy(sim ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (!sim && limpa) {
        cnpjAssociativa_->defineValor("");
        // The cleared value reads "0,00", the same text entraNoValor puts in an empty value field.
        deValorAssociativa_->setText("0,00");
    }
}

QWidget* TfmDadosEstab::botaoKivo() const { return semEmpregados() ? rbSemEmpregados_ : rbComEmpregados_; }

// Choosing with employees disables the in-activity group. Choosing without enables it and shows
// 0133 for tipo() "3", otherwise the declaration check's code, or 1007 when that check passes;
// TfmSemEmpregados may then open.
void TfmDadosEstab::escolheKivo(int) {
    if (!semEmpregados()) {
        dgEmAtividade_->setEnabled(false);
    } else {
        dgEmAtividade_->setEnabled(true);
        if (tipo() == "3") {
            MostraMensagem(contexto_.ui, contexto_.referencias(), "0133");
        } else {
            auto c = ValidaDeclaracaoSemEmpregados("1", tipo(), ceiVinculado14());
            MostraMensagem(contexto_.ui, contexto_.referencias(), c == kValido ? "1007" : c);
        }
        TfmSemEmpregados::MostraSeNecessario(contexto_.banco(), contexto_.valores, this);
    }
    btVinculos_->setEnabled(!semEmpregados() && bool(Aberturas::global().conEmpreg));
    // Focus returns to the chosen button once the messages are closed.
    botaoKivo()->setFocus();
}

void TfmDadosEstab::escolhePorte(int) { habilitaSimples(); }

void TfmDadosEstab::escolhePat(int) { habilitaPat(grPat_->valor() == "1"); }

void TfmDadosEstab::marcaEncerramento(bool marcado) {
    habilitaDataEncerramento(marcado);
    atualizaAnoBase();
    if (marcado) deDataEncerramento_->setFocus();
}

// A missing PAT answer is asked for and stored. "Sim" sends Tab to the first count; "Não" clears
// the counts and percentages through habilitaPat and sends Tab to the centralisation group.
QWidget* TfmDadosEstab::saiDoPat() {
    if (grPat_->valor().empty()) {
        bool sim = contexto_.ui.mostra(TipoDialogo::Confirmacao, "A empresa participa do PAT ?",
                                       {Botao::Sim, Botao::Nao}) == Botao::Sim;
        grPat_->defineValor(sim ? "1" : "2");
    }
    const bool sim = grPat_->valor() == "1";
    habilitaPat(sim);
    return sim ? dePATVincMaior5_ : static_cast<QWidget*>(rbCentralizadaSim_);
}

void TfmDadosEstab::entraNoValor(QLineEdit* valor) {
    QString t = QString::fromStdString(entrada::ValorEmEdicao(valor->text().toStdString()));
    // An empty editing form becomes "0,00".
    if (t.isEmpty()) t = "0,00";
    valor->setText(t);
    // Queued, so the selection is made after the focus-in event has been handled.
    QMetaObject::invokeMethod(valor, &QLineEdit::selectAll, Qt::QueuedConnection);
}

// A chosen code is set and focused, and the exit check runs at once; a refusal is handed to
// criticas_ for the field, as when leaving it.
void TfmDadosEstab::procuraMunicipio() {
    if (auto c = TfmConsultaCodigo::Escolhe(contexto_, Consulta::Municipio, this)) {
        municipio_->defineValor(*c);
        deMunicipio_->setFocus();
        if (auto r = criticaMunicipio(true); !r.aceito()) criticas_->rejeita(deMunicipio_, r);
    }
}

void TfmDadosEstab::procuraCnae() {
    if (auto c = TfmConsultaCodigo::Escolhe(contexto_, Consulta::Cnae, this)) {
        cnae_->defineValor(*c);
        deCNAE_->setFocus();
        if (auto r = criticaCnae(true); !r.aceito()) criticas_->rejeita(deCNAE_, r);
    }
}

void TfmDadosEstab::procuraNatureza() {
    if (auto c = TfmConsultaCodigo::Escolhe(contexto_, Consulta::NaturezaJuridica, this)) {
        // Only the first four characters of the chosen entry are kept as the code.
        natureza_->defineValor(c->substr(0, 4));
        deNatJuridica_->setFocus();
        if (auto r = criticaNatureza(true); !r.aceito()) criticas_->rejeita(deNatJuridica_, r);
    }
}

bool TfmDadosEstab::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        // Only widgets in this dialog's window are recorded for help.
        if (auto* w = qobject_cast<QWidget*>(alvo); w && w->window() == this) ultimoFoco_ = w;
        if (alvo == deValorSindical_ || alvo == deValorAssociativa_ || alvo == deValorAssistencial_ ||
            alvo == deValorConfederativa_)
            entraNoValor(static_cast<QLineEdit*>(alvo));
        // An all-zero linked CEI is blanked as the field is entered.
        if (alvo == meCeiVinc_ && SoZeros(ceiVinc_->valor())) ceiVinc_->defineValor("");
        if (alvo == dbeCNPJCentralizada_ &&
            cnpjCentralizada_->valor().substr(0, 8) == registro_["CoCgcCeiEstabelecimento"].substr(0, 8))
            // The root is the establishment's: only the branch and check digits are left to key.
            QMetaObject::invokeMethod(
                dbeCNPJCentralizada_, [e = dbeCNPJCentralizada_] { e->setSelection(10, 8); }, Qt::QueuedConnection);
        if (grupoPorte_.checkedButton() == nullptr && qobject_cast<QRadioButton*>(alvo) &&
            dgPorte_->isAncestorOf(static_cast<QWidget*>(alvo))) {
            // No size yet: Simples waits for one.
            grSimples_->defineValor("2");
            dgOptanteSimples_->setEnabled(false);
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Only an unmodified Tab is redirected; Shift+Tab keeps Qt's order.
        if (tecla->key() == Qt::Key_Tab && tecla->modifiers() == Qt::NoModifier) {
            // A jump that gives no control has moved the focus itself.
            if (auto s = saltos_.find(alvo); s != saltos_.end()) {
                if (QWidget* destino = s->second()) {
                    // Hiding the page of the focused field would drop the focus without a field
                    // to leave: the tab bar holds it while the page changes, so the exit check runs.
                    if (!destino->isVisible()) pcDados_->tabBar()->setFocus(Qt::TabFocusReason);
                    // Walks up from the target to the page that contains it and shows that page
                    // before focusing.
                    for (QWidget* w = destino; w; w = w->parentWidget())
                        if (int i = pcDados_->indexOf(w); i >= 0) pcDados_->setCurrentIndex(i);
                    destino->setFocus(Qt::TabFocusReason);
                }
                // The key is consumed even when the jump returned no control.
                return true;
            }
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Help follows the last control recorded by the event filter, not the help button that has focus
// now.
void TfmDadosEstab::ajuda() { ajudaDoControle(ultimoFoco_, contexto_.ui); }

} // namespace tevora::ui

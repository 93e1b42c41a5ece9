/*
 * A dialog that shows one establishment in read-only fields and deletes it with all its bonds. The
 * constructor only builds the widgets. showEvent fills them from BD8EMP by the establishment's
 * key. Excluir asks for confirmation and then runs ExcluiEstabelecimento synchronously through
 * corrida_, which carries the progress bar and the cancel flag. While the deletion runs,
 * emExecucao_ blocks a second start and turns Cancelar into a cancel request. excluido_ tells the
 * opener, registered at the end of the file, whether the deletion happened.
 */
#include "maintenance/ui/TfmExcluir.h"
#include "base/ui/CaixaSoLeitura.h"

#include "entry/ui/Aberturas.h"
#include "maintenance/Exclusao.h"
#include "maintenance/Exibicao.h"
#include "store/Tabela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::manutencao::ui {

TfmExcluir::TfmExcluir(tevora::ui::ContextoTela& contexto, ChaveEstabelecimento estab, QWidget* pai)
    : QDialog(pai), ctx_(contexto), estab_(std::move(estab)), corrida_(contexto.ui) {
    setObjectName("TfmExcluir");
    setWindowTitle("Exclusão de Estabelecimento");
    edInscricao_ = campo("edInscricao");
    edTipo_ = campo("edTipoInscricao");
    edTipo_->setAccessibleName("Tipo de inscrição");
    edTipo_->setMaximumWidth(60);
    edPrefixo_ = campo("edPrefixo");
    edPrefixo_->setMaximumWidth(60);
    edCeiVinculado_ = campo("edCeiVinculado");
    edTotal_ = campo("edTotal");
    edTotal_->setMaximumWidth(100);
    edUsoEmpresa_ = campo("edUsoEmpresa");
    edRazaoSocial_ = campo("edRazaoSocial");
    // A sunken, centred label, used for the declaration type and year shown above the form.
    auto painel = [this](const char* nome) {
        auto* p = new QLabel(this);
        p->setObjectName(nome);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
        return p;
    };
    pnTipoDeclaracao_ = painel("pnTipoDeclaracao");
    pnAno_ = painel("pnAno");
    painel_ = new tevora::ui::PainelProgresso(this);
    bbExcluir_ = new QPushButton("&Excluir", this);
    bbExcluir_->setObjectName("bbExcluir");
    bbCancelar_ = new QPushButton("&Cancelar", this);
    bbCancelar_->setObjectName("bbCancelar");
    connect(bbExcluir_, &QPushButton::clicked, this, &TfmExcluir::exclui);
    connect(bbCancelar_, &QPushButton::clicked, this, &TfmExcluir::reject);

    auto* inscricao = new QHBoxLayout;
    inscricao->addWidget(edInscricao_, 1);
    inscricao->addWidget(edTipo_);
    auto* f = new QFormLayout;
    f->addRow("Inscrição CNPJ/CEI", inscricao);
    // addRow with a text creates a QLabel for the row; it is given the inscription box as buddy,
    // since the field of this row is a layout and cannot take focus.
    static_cast<QLabel*>(f->labelForField(inscricao))->setBuddy(edInscricao_);
    f->addRow("Prefixo", edPrefixo_);
    f->addRow("CEI Vinculado", edCeiVinculado_);
    f->addRow("Total de Empregados/Servidores", edTotal_);
    f->addRow("Para Uso da Empresa", edUsoEmpresa_);
    f->addRow("Razão Social ", edRazaoSocial_);
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(pnTipoDeclaracao_);
    paineis->addWidget(pnAno_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbExcluir_);
    botoes->addWidget(bbCancelar_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(paineis);
    l->addLayout(f);
    l->addWidget(painel_);
    l->addLayout(botoes);
    setMinimumWidth(520);
}

QLineEdit* TfmExcluir::campo(const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    tevora::ui::SoLeitura(e);
    return e;
}

// The base class handles the show first. The establishment is reread on every show; if no row
// matches the key, the fields keep their previous text and only the focus moves.
void TfmExcluir::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    store::Tabela emp = ctx_.banco().abre("BD8EMP");
    if (auto r = emp.busca(estab_.chave())) {
        // std::stoi throws std::invalid_argument when the base year text does not start with a
        // number.
        ExibicaoEstabelecimento x = ExibeEstabelecimento(*r, std::stoi(ctx_.valores.anoBase));
        auto q = [](const std::string& s) { return QString::fromStdString(s); };
        edInscricao_->setText(q(x.inscricao));
        edTipo_->setText(q(x.tipo));
        edPrefixo_->setText(q(x.prefixo));
        edCeiVinculado_->setText(q(x.ceiVinculado));
        edTotal_->setText(q(x.total));
        edUsoEmpresa_->setText(q(x.usoEmpresa));
        edRazaoSocial_->setText(q(x.razaoSocial));
        pnTipoDeclaracao_->setText(q(x.tipoDeclaracao));
        pnAno_->setText(q(x.ano));
    }
    bbExcluir_->setFocus();
}

void TfmExcluir::exclui() {
    // Guards against a second entry while a deletion is already under way.
    if (emExecucao_) return;
    Botao b = ctx_.ui.mostra(TipoDialogo::Confirmacao,
                             "A exclusão remove da base do sistema todas as informações\n"
                             "referentes ao estabelecimento e seus empregados, se houver.\n"
                             "Você tem certeza que deseja excluir ?",
                             kExclusao);
    // Any answer but Sim leaves the dialog unchanged.
    if (b != Botao::Sim) return;
    emExecucao_ = true;
    bbExcluir_->setEnabled(false);
    painel_->texto()->setText("Excluindo estabelecimento ...");
    painel_->show();
    // The bar is attached only for this run, and any earlier cancel request is cleared so it
    // cannot stop the new deletion at once.
    corrida_.defineBarra(painel_->barra());
    corrida_.limpaCancelamento();
    Resultado r = ExcluiEstabelecimento(ctx_.banco(), corrida_, estab_);
    corrida_.defineBarra(nullptr);
    emExecucao_ = false;
    bbExcluir_->setEnabled(true);
    painel_->hide();
    // A failed or cancelled deletion leaves the dialog open with Excluir enabled again and
    // excluido_ still false.
    if (r.desfecho != Desfecho::Concluido) return;
    excluido_ = true;
    ctx_.ui.mostra(TipoDialogo::Informacao, "Estabelecimento excluído com sucesso.", {Botao::Ok});
    accept();
}

// Cancelar during the deletion asks the run to stop instead of closing.
void TfmExcluir::reject() {
    // Escape also reaches reject in a QDialog, so during a deletion it too only asks the run to
    // stop.
    if (emExecucao_) {
        corrida_.pedeCancelamento();
        return;
    }
    QDialog::reject();
}

namespace {
// Opened from the establishment browser in deletion mode.
const bool registrado = [] {
    tevora::ui::Aberturas::global().excluiEstab = [](tevora::ui::ContextoTela& c, const store::Registro& e,
                                                     QWidget* pai) {
        // The key is built from the browser row's three key columns; the returned flag tells the
        // browser whether the row was deleted.
        TfmExcluir d(c, {e["AnBase"], e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]}, pai);
        d.exec();
        return d.excluido();
    };
    return true;
}();
} // namespace

} // namespace tevora::manutencao::ui

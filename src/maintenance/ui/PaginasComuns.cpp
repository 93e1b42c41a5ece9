/*
 * Builds the widgets that maintenance wizard pages share. TextoPagina gives a page its read-only
 * text label. EscolhaEstabelecimento pairs a base-year panel with a combo box whose item indices
 * match a kept vector of lines; preenche must run before escolhida can return a line.
 * GrupoEstabelecimento shows the chosen establishment in read-only fields.
 */
#include "maintenance/ui/PaginasComuns.h"
#include "base/ui/CaixaSoLeitura.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QVBoxLayout>

namespace tevora::manutencao::ui {

QLabel* TextoPagina(const QStringList& linhas, QWidget* pai) {
    auto* l = new QLabel(linhas.join('\n'), pai);
    l->setObjectName("lbTexto");
    // Lines keep the breaks the caller gave; a page that wants wrapping turns it on itself.
    l->setWordWrap(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

EscolhaEstabelecimento::EscolhaEstabelecimento(const QStringList& texto, QWidget* pai) : QWidget(pai) {
    pnAnoBase_ = new QLabel(this);
    pnAnoBase_->setObjectName("pnAnoBase");
    pnAnoBase_->setFrameShape(QFrame::Panel);
    pnAnoBase_->setFrameShadow(QFrame::Sunken);
    pnAnoBase_->setAlignment(Qt::AlignCenter);
    auto* rotulo = TextoPagina(texto, this);
    cbEstabelecimento_ = new QComboBox(this);
    cbEstabelecimento_->setObjectName("cbEstabelecimento");
    // A fixed font and at least 50 characters keep the column layout of establishment lines
    // readable.
    cbEstabelecimento_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cbEstabelecimento_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbEstabelecimento_->setMinimumContentsLength(50);
    cbEstabelecimento_->setAccessibleName("Estabelecimento (inscrição/prefixo)");
    // The buddy lets the label's mnemonic move focus to the drop-down.
    rotulo->setBuddy(cbEstabelecimento_);
    // The tooltip follows the current text, so a line cut off by the box width can still be read
    // in full.
    connect(cbEstabelecimento_, &QComboBox::currentTextChanged, cbEstabelecimento_,
            [this](const QString& t) { cbEstabelecimento_->setToolTip(t); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnAnoBase_);
    l->addWidget(rotulo);
    l->addWidget(cbEstabelecimento_);
    l->addStretch();
}

void EscolhaEstabelecimento::preenche(store::Banco& banco, const std::string& anBase) {
    pnAnoBase_->setText("Informações do Ano-Base " + QString::fromStdString(anBase));
    // linhas_ and the items are refilled together, so combo index i always names linhas_[i].
    linhas_ = LinhasEstabelecimentos(banco, anBase);
    cbEstabelecimento_->clear();
    for (const auto& l : linhas_) cbEstabelecimento_->addItem(QString::fromStdString(l.texto));
    cbEstabelecimento_->setCurrentIndex(-1);
}

const LinhaEstabelecimento* EscolhaEstabelecimento::escolhida() const {
    int i = cbEstabelecimento_->currentIndex();
    // The bounds test also covers -1, the index when nothing is chosen.
    return i >= 0 && i < static_cast<int>(linhas_.size()) ? &linhas_[static_cast<size_t>(i)] : nullptr;
}

GrupoEstabelecimento::GrupoEstabelecimento(const QString& rotuloInscricao, const QString& rotuloRazao, QWidget* pai)
    : QGroupBox("Estabelecimento selecionado ", pai) {
    setObjectName("gbEstabelecimento");
    // Each field is made read-only through SoLeitura and named for lookup.
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        tevora::ui::SoLeitura(e);
        return e;
    };
    edInscricao_ = campo("edInscricao");
    edPrefixo_ = campo("edPrefixo");
    edRazaoSocial_ = campo("edRazaoSocial");
    auto* f = new QFormLayout(this);
    f->addRow(rotuloInscricao, edInscricao_);
    f->addRow("Prefixo", edPrefixo_);
    f->addRow(rotuloRazao, edRazaoSocial_);
}

void GrupoEstabelecimento::mostra(const std::string& inscricao, const std::string& prefixo, const std::string& razao) {
    edInscricao_->setText(QString::fromStdString(inscricao));
    edPrefixo_->setText(QString::fromStdString(prefixo));
    edRazaoSocial_->setText(QString::fromStdString(razao));
}

} // namespace tevora::manutencao::ui

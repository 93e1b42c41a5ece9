#include "utilities/ui/JanelaCopia.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::ui {

JanelaCopia::JanelaCopia(Interacao& ui, const QString& titulo, const QString& texto, const QString& legendaProgresso,
                         const QString& perguntaCancelar, QWidget* pai)
    : QDialog(pai), ui_(ui), perguntaCancelar_(perguntaCancelar), legendaProgresso_(legendaProgresso) {
    setWindowTitle(titulo);
    auto* lbTexto = new QLabel(texto, this);
    lbTexto->setObjectName("lbTexto");
    lbTexto->setTextFormat(Qt::PlainText);
    lbTexto->setWordWrap(false);
    lbProgresso_ = new QLabel(legendaProgresso, this);
    lbProgresso_->setObjectName("lbProgresso");
    pbProgresso_ = new QProgressBar(this);
    pbProgresso_->setObjectName("pbProgresso");
    pbProgresso_->setRange(0, 100);
    pbProgresso_->setAccessibleName(legendaProgresso);
    lbProgresso_->setBuddy(pbProgresso_);
    // The window keeps its size when the bar appears.
    for (QWidget* w : {static_cast<QWidget*>(lbProgresso_), static_cast<QWidget*>(pbProgresso_)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }
    btIniciar_ = new QPushButton("&Iniciar", this);
    btIniciar_->setObjectName("btIniciar");
    btIniciar_->setDefault(true);
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar_);
    botoes->addWidget(btCancelar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbTexto);
    l->addSpacing(8);
    l->addWidget(lbProgresso_);
    l->addWidget(pbProgresso_);
    l->addStretch();
    l->addLayout(botoes);
    l->setSizeConstraint(QLayout::SetMinimumSize);
    connect(btIniciar_, &QPushButton::clicked, this, &JanelaCopia::inicia);
    connect(btCancelar_, &QPushButton::clicked, this, &JanelaCopia::cancela);
}

void JanelaCopia::cancela() {
    if (!emAndamento_) {
        QDialog::reject();
        return;
    }
    if (ui_.mostra(TipoDialogo::Confirmacao, perguntaCancelar_.toStdString(), {Botao::Sim, Botao::Nao}) == Botao::Sim)
        cancelar_ = true;
}

// Esc and the title bar's close button stop a running copy only through the same question.
void JanelaCopia::reject() { cancela(); }

Botao JanelaCopia::mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes) {
    return ui_.mostra(tipo, texto, std::move(botoes));
}

void JanelaCopia::progresso(long atual, long maximo) {
    if (maximo <= 0) return;
    pbProgresso_->setMaximum(static_cast<int>(maximo));
    pbProgresso_->setValue(static_cast<int>(std::min(atual, maximo)));
}

void JanelaCopia::etapa(const std::string& texto) {
    lbProgresso_->setText(texto.empty() ? legendaProgresso_ : QString::fromStdString(texto));
}

void JanelaCopia::processaEventos() { QCoreApplication::processEvents(); }

void JanelaCopia::comecaCopia() {
    emAndamento_ = true;
    cancelar_ = false;
    btIniciar_->setEnabled(false);
    pbProgresso_->setValue(0);
    lbProgresso_->show();
    pbProgresso_->show();
}

void JanelaCopia::terminaCopia() {
    emAndamento_ = false;
    btIniciar_->setEnabled(true);
}

} // namespace tevora::ui

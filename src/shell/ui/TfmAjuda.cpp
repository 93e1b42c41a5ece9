/*
 * Implements the help window and the F1 key. A widget may carry a help topic in its "helpContext"
 * property, and a lookup walks up the parent chain to the first nonzero one. TfmAjuda::abre keeps
 * one window alive through a guarded static pointer and shows the topic in it, while mostraTopico
 * and volta push and pop a stack of earlier topics that exibe reads to enable Back. FiltroAjuda,
 * installed on the application, turns F1 into abre with the focused widget's topic.
 */
#include "shell/ui/TfmAjuda.h"

#include "shell/Ajuda.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tevora::ui {

void defineContextoAjuda(QWidget* w, int topico) { w->setProperty("helpContext", topico); }

namespace {

int contextoProprio(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property("helpContext");
        // A property set to 0 counts as none, so the walk goes on to the parent; e.g. a field
        // holding 0 inside a dialog holding 907 yields 907.
        if (v.isValid() && v.toInt() != 0) return v.toInt();
    }
    return 0;
}

} // namespace

int contextoAjuda(const QWidget* w) {
    const int topico = contextoProprio(w);
    // A null widget or a chain without any topic falls back to the contents page.
    return topico != 0 ? topico : shell::kTopicoConteudo;
}

void ajudaDoControle(const QWidget* controle, Interacao& ui) {
    if (const int topico = contextoProprio(controle); topico != 0) {
        TfmAjuda::abre(topico);
        return;
    }
    ui.mostra(TipoDialogo::Informacao, "Para exibir a Ajuda do Campo, posicione o cursor\n"
                                       "no campo desejado e clique no botão Ajuda, ou aperte a tecla F1.");
}

TfmAjuda::TfmAjuda(QWidget* pai) : QDialog(pai) {
    setObjectName("fmAjuda");
    setWindowTitle("Ajuda do TEVORA");
    resize(640, 480);
    texto_ = new QTextBrowser(this);
    texto_->setObjectName("txAjuda");
    texto_->setOpenLinks(false);
    connect(texto_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Links with the scheme "tevora" name a topic by the number in their path; with
        // setOpenLinks(false) the browser follows no link itself, so other links do nothing.
        if (url.scheme() == "tevora") mostraTopico(url.path().toInt());
    });
    btVoltar_ = new QPushButton("&Voltar", this);
    btVoltar_->setObjectName("btVoltar");
    btConteudo_ = new QPushButton("&Conteúdo", this);
    btConteudo_->setObjectName("btConteudo");
    auto* btFechar = new QPushButton("&Fechar", this);
    btFechar->setObjectName("btFechar");
    for (auto* b : {btVoltar_, btConteudo_, btFechar}) b->setAutoDefault(false);
    connect(btVoltar_, &QPushButton::clicked, this, &TfmAjuda::volta);
    connect(btConteudo_, &QPushButton::clicked, this, [this] { mostraTopico(shell::kTopicoConteudo); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btVoltar_);
    botoes->addWidget(btConteudo_);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(botoes);
    l->addWidget(texto_);
    btVoltar_->setEnabled(false);
}

void TfmAjuda::mostraTopico(int topico) {
    const auto& p = shell::paginaAjuda(topico);
    // The current topic is pushed only when the window is already on screen and the page differs,
    // so a fresh window starts with an empty history and reopening the same page adds nothing. The
    // comparison uses p.topico, the topic paginaAjuda resolved to, not the number asked for.
    if (isVisible() && p.topico != topico_) anteriores_.push_back(topico_);
    exibe(p.topico);
}

void TfmAjuda::volta() {
    if (anteriores_.empty()) return;
    const int topico = anteriores_.back();
    anteriores_.pop_back();
    exibe(topico);
}

void TfmAjuda::exibe(int topico) {
    const auto& p = shell::paginaAjuda(topico);
    topico_ = p.topico;
    // The contents page is titled as the window is.
    const std::string programa = "Ajuda do TEVORA";
    setWindowTitle(QString::fromStdString(p.titulo == programa ? programa : programa + " - " + p.titulo));
    texto_->setHtml(QString::fromStdString(p.html));
    btVoltar_->setEnabled(!anteriores_.empty());
}

TfmAjuda* TfmAjuda::abre(int topico) {
    // QPointer turns null once the window deletes itself on close (WA_DeleteOnClose), so the next
    // call builds a new one, with an empty history.
    static QPointer<TfmAjuda> janela;
    if (!janela) {
        janela = new TfmAjuda(QApplication::activeWindow());
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    janela->mostraTopico(topico);
    janela->show();
    janela->raise();
    return janela;
}

bool FiltroAjuda::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        QWidget* foco = QApplication::focusWidget();
        // When no widget has the focus, the object that got the key is tried, then the active
        // window; if all are null, contextoAjuda still gives the contents topic.
        if (!foco) foco = qobject_cast<QWidget*>(alvo);
        if (!foco) foco = QApplication::activeWindow();
        TfmAjuda::abre(contextoAjuda(foco));
        // Returning true consumes F1, so the target widget never receives it.
        return true;
    }
    return QObject::eventFilter(alvo, evento);
}

} // namespace tevora::ui

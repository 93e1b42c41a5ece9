/*
 * Implements the dialog seam with Qt widgets: message boxes, the notice line, a radio-button
 * choice window and a progress bar. Each dialog call first checks mensagens_. When the object was
 * built around another Interacao, dialogs are forwarded there, while progress and the cancel flag
 * stay in this object. Dialogs shown here close the splash screen first and take pai_ as parent,
 * or the active window when pai_ is unset or destroyed. A running screen sets the bar and the
 * cancel flag through defineBarra and pedeCancelamento, and the run reads them.
 */
#include "base/ui/InteracaoQt.h"

#include "base/ui/LinhaDeNotas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplashScreen>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// Nenhum maps to NoButton, which matches no button in the box, so a default of Nenhum leaves no
// default button.
QMessageBox::StandardButton botaoQt(Botao b) {
    switch (b) {
    case Botao::Ok: return QMessageBox::Ok;
    case Botao::Cancelar: return QMessageBox::Cancel;
    case Botao::Abortar: return QMessageBox::Abort;
    case Botao::Repetir: return QMessageBox::Retry;
    case Botao::Ignorar: return QMessageBox::Ignore;
    case Botao::Sim: return QMessageBox::Yes;
    case Botao::Nao: return QMessageBox::No;
    case Botao::Nenhum: break;
    }
    return QMessageBox::NoButton;
}

// Any code not listed becomes Cancelar, so an unexpected result reads as a refusal.
Botao botaoNosso(int qt) {
    switch (qt) {
    case QMessageBox::Ok: return Botao::Ok;
    case QMessageBox::Cancel: return Botao::Cancelar;
    case QMessageBox::Abort: return Botao::Abortar;
    case QMessageBox::Retry: return Botao::Repetir;
    case QMessageBox::Ignore: return Botao::Ignorar;
    case QMessageBox::Yes: return Botao::Sim;
    case QMessageBox::No: return Botao::Nao;
    default: return Botao::Cancelar;
    }
}

} // namespace

void FechaAbertura() {
    // Only visible splash screens among the top-level widgets are closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* abertura = qobject_cast<QSplashScreen*>(w); abertura && abertura->isVisible()) abertura->close();
}

Botao InteracaoQt::mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes) {
    // Forwarded dialogs leave the splash screen alone. That is the forwarding Interacao's job.
    if (mensagens_) return mensagens_->mostra(tipo, texto, std::move(botoes));
    FechaAbertura();
    if (botoes.empty())
        botoes = tipo == TipoDialogo::Confirmacao ? std::vector{Botao::Sim, Botao::Nao} : std::vector{Botao::Ok};
    QMessageBox caixa(pai_ ? pai_.data() : QApplication::activeWindow());
    switch (tipo) {
    case TipoDialogo::Confirmacao:
        caixa.setIcon(QMessageBox::Question);
        caixa.setWindowTitle("Confirmação");
        break;
    case TipoDialogo::Aviso:
        caixa.setIcon(QMessageBox::Warning);
        caixa.setWindowTitle("Aviso");
        break;
    case TipoDialogo::Informacao:
        caixa.setIcon(QMessageBox::Information);
        caixa.setWindowTitle("Informação");
        break;
    case TipoDialogo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        caixa.setWindowTitle("Erro");
        break;
    }
    caixa.setText(QString::fromStdString(texto));
    QMessageBox::StandardButtons conjunto;
    // The buttons are OR-ed into a flag set, so a repeated button appears once and the list order
    // does not set their order on screen.
    for (Botao b : botoes) conjunto |= botaoQt(b);
    caixa.setStandardButtons(conjunto);
    caixa.setDefaultButton(botaoQt(BotaoPadrao(tipo, botoes)));
    // Qt's standard texts are replaced with Portuguese ones that carry keyboard mnemonics.
    auto sim = caixa.button(QMessageBox::Yes), nao = caixa.button(QMessageBox::No);
    if (sim) sim->setText("&Sim");
    if (nao) nao->setText("&Não");
    if (auto* c = caixa.button(QMessageBox::Cancel)) c->setText("&Cancelar");
    return botaoNosso(caixa.exec());
}

void InteracaoQt::nota(TipoDialogo tipo, const std::string& texto) {
    if (mensagens_) return mensagens_->nota(tipo, texto);
    QWidget* janela = pai_ ? pai_->window() : QApplication::activeWindow();
    // Any LinhaDeNotas under the top-level window is used. With no window, no line, or a line
    // hidden with its window, the notice becomes an Ok message box.
    auto* linha = janela ? janela->findChild<LinhaDeNotas*>() : nullptr;
    if (!linha || !linha->isVisibleTo(janela)) {
        mostra(tipo, texto, {Botao::Ok});
        return;
    }
    linha->mostra(tipo, QString::fromStdString(texto));
}

// A window of radio buttons in a group, none chosen at start, and Ok ("Tipo de Inscrição").
int InteracaoQt::escolhe(const std::string& titulo, const std::string& texto, const std::string& grupo,
                         const std::vector<std::string>& opcoes) {
    if (mensagens_) return mensagens_->escolhe(titulo, texto, grupo, opcoes);
    FechaAbertura();
    QDialog janela(pai_ ? pai_.data() : QApplication::activeWindow());
    janela.setObjectName("TfmTipoInscricao");
    janela.setWindowTitle(QString::fromStdString(titulo));
    auto* caixa = new QGroupBox(QString::fromStdString(grupo), &janela);
    // Each radio button's id is its index in `opcoes`, which checkedId returns.
    auto* botoes = new QButtonGroup(&janela);
    auto* lc = new QVBoxLayout(caixa);
    for (size_t i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(opcoes[i]), caixa);
        botoes->addButton(b, static_cast<int>(i));
        lc->addWidget(b);
    }
    auto* ok = new QPushButton("Ok", &janela);
    ok->setObjectName("bbOk");
    QObject::connect(ok, &QPushButton::clicked, &janela, &QDialog::accept);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(new QLabel(QString::fromStdString(texto), &janela));
    l->addWidget(caixa);
    l->addWidget(ok, 0, Qt::AlignRight);
    // The first option gets the focus but is not checked, so the user must pick one.
    if (!botoes->buttons().isEmpty()) botoes->buttons().first()->setFocus();
    janela.exec();
    // The result of exec is ignored, so closing the window also returns whatever is checked. With
    // nothing checked this is -1.
    return botoes->checkedId();
}

void InteracaoQt::progresso(long atual, long maximo) {
    // Without a bar, progress is ignored.
    if (!barra_) return;
    // A maximum of zero or less hides the bar. The value is capped at the maximum: atual 150 with
    // maximo 100 shows 100.
    barra_->setVisible(maximo > 0);
    barra_->setMaximum(static_cast<int>(maximo));
    barra_->setValue(static_cast<int>(std::min(atual, maximo)));
}

// Letting Qt process pending events during a long run is what delivers a Cancelar click, which
// sets cancelar_ for the run to read.
void InteracaoQt::processaEventos() { QCoreApplication::processEvents(); }

} // namespace tevora::ui

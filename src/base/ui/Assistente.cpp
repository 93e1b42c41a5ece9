#include "base/ui/Assistente.h"

#include "base/ui/EnterComoTab.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tevora::ui {

PainelProgresso::PainelProgresso(QWidget* pai) : QWidget(pai) {
    setObjectName("pnProgresso");
    lbProgresso_ = new QLabel(this);
    lbProgresso_->setObjectName("lbProgresso");
    pbProgresso_ = new QProgressBar(this);
    pbProgresso_->setObjectName("pbProgresso");
    lbProgresso_->setBuddy(pbProgresso_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lbProgresso_);
    l->addWidget(pbProgresso_);
    hide();
}

QPixmap FiguraLateral(int altura) {
    QPixmap figura(150, altura);
    QPainter pintor(&figura);
    QLinearGradient fundo(0, 0, 0, figura.height());
    fundo.setColorAt(0, QColor(0, 128, 128));
    fundo.setColorAt(1, QColor(0, 64, 80));
    pintor.fillRect(figura.rect(), fundo);
    pintor.setPen(Qt::white);
    pintor.setFont(QFont("DejaVu Sans", 22, QFont::Bold));
    pintor.translate(figura.width() / 2 + 10, figura.height() - 20);
    pintor.rotate(-90);
    pintor.drawText(0, 0, "TEVORA");
    return figura;
}

TAssistente::TAssistente(ContextoTela& contexto, const QString& titulo, QWidget* pai)
    : QWizard(pai), contexto_(contexto), corrida_(contexto.ui) {
    setWindowTitle(titulo);
    setWizardStyle(QWizard::ClassicStyle);
    setPixmap(QWizard::WatermarkPixmap, FiguraLateral());
    setButtonText(QWizard::BackButton, "< &Voltar");
    setButtonText(QWizard::NextButton, "&Avançar >");
    setButtonText(QWizard::CancelButton, "&Cancelar");
    // Alt+C is Cancelar's, beside it on the last page.
    setButtonText(QWizard::FinishButton, "C&oncluir");
    setOption(QWizard::NoDefaultButton);
    new EnterComoTab(this);
    // Enter walks the fields as Tab does: after a page's last field it must reach the button that
    // goes on, not Voltar, which the next Enter would press.
    setTabOrder(button(QWizard::NextButton), button(QWizard::CommitButton));
    setTabOrder(button(QWizard::CommitButton), button(QWizard::FinishButton));
    setTabOrder(button(QWizard::FinishButton), button(QWizard::BackButton));
    setTabOrder(button(QWizard::BackButton), button(QWizard::CancelButton));
    // After the page's own preparations (some queue theirs) have run.
    connect(this, &QWizard::currentIdChanged, this,
            [this] { QMetaObject::invokeMethod(this, &TAssistente::focaPagina, Qt::QueuedConnection); });
}

// Sized once for its largest page: a window that grows as the pages go by moves its buttons
// from under the person's hand and may run off the screen.
void TAssistente::showEvent(QShowEvent* evento) {
    QWizard::showEvent(evento);
    if (dimensionado_ || !currentPage()) return;
    dimensionado_ = true;
    const QSize atual = currentPage()->size();
    QSize maior = atual;
    for (int id : pageIds()) maior = maior.expandedTo(page(id)->minimumSizeHint());
    // The side picture as tall as the pages.
    setPixmap(QWizard::WatermarkPixmap, FiguraLateral(std::max(320, maior.height())));
    if (maior == atual) return;
    // Placed around the same centre, and kept on the screen.
    const QPoint centro = frameGeometry().center();
    resize(size() + (maior - atual));
    QRect quadro = frameGeometry();
    quadro.moveCenter(centro);
    if (QScreen* tela = screen()) {
        const QRect livre = tela->availableGeometry();
        quadro.moveLeft(std::max(livre.left(), std::min(quadro.left(), livre.right() - quadro.width() + 1)));
        quadro.moveTop(std::max(livre.top(), std::min(quadro.top(), livre.bottom() - quadro.height() + 1)));
    }
    move(quadro.topLeft());
}

// Avançar and Voltar keep the focus they took when pressed: a keyboard user would then have to
// find the new page's first field. The field the page chose, or its first one, gets it instead;
// a page that put the focus anywhere else (Cancelar, a field) keeps it there.
void TAssistente::focaPagina() {
    QWizardPage* pagina = currentPage();
    QWidget* foco = focusWidget();
    // Finish too: on the last page it takes the place, and the focus, of Avançar.
    const bool doBotao = foco == button(QWizard::NextButton) || foco == button(QWizard::BackButton) ||
                         foco == button(QWizard::CommitButton) || foco == button(QWizard::FinishButton);
    if (!pagina || (foco && !doBotao)) return;
    auto aceita = [&](QWidget* w) {
        return w && pagina->isAncestorOf(w) && w->isVisibleTo(pagina) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* alvo = pagina->focusWidget();
    if (!aceita(alvo)) {
        alvo = nullptr;
        int passos = 0;
        for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina && ++passos < 10000; w = w->nextInFocusChain())
            if (aceita(w)) {
                alvo = w;
                break;
            }
    }
    if (alvo) alvo->setFocus(Qt::TabFocusReason);
}

void TAssistente::usaFechar(bool fechar) { setButtonText(QWizard::FinishButton, fechar ? "&Fechar" : "C&oncluir"); }

void TAssistente::reject() {
    if (emExecucao_) {
        corrida_.pedeCancelamento();
        return;
    }
    QWizard::reject();
}

TAssistente::Execucao::Execucao(TAssistente& a, PainelProgresso& p, const QString& texto) : a_(a), p_(p) {
    a_.emExecucao_ = true;
    a_.corrida_.limpaCancelamento();
    a_.corrida_.defineBarra(p_.barra());
    p_.texto()->setText(texto);
    p_.barra()->setValue(0);
    p_.show();
    for (auto b : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton, QWizard::CommitButton}) {
        QAbstractButton* botao = a_.button(b);
        estados_.emplace_back(botao, botao->isEnabled());
        botao->setEnabled(false);
    }
}

TAssistente::Execucao::~Execucao() {
    for (auto [botao, habilitado] : estados_) botao->setEnabled(habilitado);
    p_.hide();
    a_.corrida_.defineBarra(nullptr);
    a_.corrida_.limpaCancelamento();
    a_.emExecucao_ = false;
}

} // namespace tevora::ui

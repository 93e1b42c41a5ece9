#include "entry/ui/Vinculacao.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace tevora::ui {

namespace {

// An arrow key in a group of options chooses the neighbouring option, as the people who key these
// forms are used to. Qt does so only once an option is chosen; before that it moves the focus alone,
// and a user going on with Enter leaves the question unanswered.
class SetasEscolhem : public QObject {
public:
    explicit SetasEscolhem(QButtonGroup* grupo) : QObject(grupo), grupo_(grupo) {}

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || grupo_->checkedButton()) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() != Qt::NoModifier) return false;
        const int k = tecla->key();
        const int passo = k == Qt::Key_Right || k == Qt::Key_Down ? 1 : k == Qt::Key_Left || k == Qt::Key_Up ? -1 : 0;
        const QList<QAbstractButton*> botoes = grupo_->buttons();
        const int atual = botoes.indexOf(qobject_cast<QAbstractButton*>(alvo));
        if (passo == 0 || atual < 0) return false;
        for (int i = atual + passo; i >= 0 && i < botoes.size(); i += passo) {
            if (!botoes[i]->isEnabled() || !botoes[i]->isVisible()) continue;
            botoes[i]->setFocus(Qt::OtherFocusReason);
            botoes[i]->click();
            return true;
        }
        return false;
    }

private:
    QButtonGroup* grupo_;
};

} // namespace

CampoTexto::CampoTexto(QLineEdit* edit, std::string coluna, const QString& mascaraFoco, const QString& mascaraExibicao)
    : edit_(edit), coluna_(std::move(coluna)), foco_(TraduzMascara(mascaraFoco)),
      exibicao_(TraduzMascara(mascaraExibicao)) {
    edit_->installEventFilter(this);
    aplica(false);
}

void CampoTexto::aplica(bool foco) {
    comFoco_ = foco;
    AplicaMascara(*edit_, foco ? foco_ : exibicao_);
    // Putting a mask on leaves the cursor after the last place, where nothing can be keyed:
    // an empty field starts at the first place, a filled one is selected to be keyed over.
    if (foco && !foco_.vazia()) {
        if (TextoSemLiterais(*edit_).isEmpty())
            edit_->setCursorPosition(0);
        else
            edit_->selectAll();
    }
}

std::string CampoTexto::valor() const {
    const Mascara& atual = comFoco_ ? foco_ : exibicao_;
    return (atual.guardaLiterais ? edit_->text() : TextoSemLiterais(*edit_)).toStdString();
}

void CampoTexto::defineValor(const std::string& valor) {
    // Forms show their row again after each field's check, while the focus is already in the next
    // field: writing that field's unchanged text would put its cursor after the mask's last place,
    // where nothing can be keyed.
    if (valor == this->valor()) return;
    edit_->setText(QString::fromStdString(valor));
}

CampoTexto& CampoTexto::maiusculas() {
    connect(edit_, &QLineEdit::textEdited, edit_, [e = edit_](const QString& t) {
        if (t == t.toUpper()) return;
        int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
    return *this;
}

void CampoTexto::defineMascaraFoco(const QString& notacao) {
    foco_ = TraduzMascara(notacao);
    if (comFoco_) aplica(true);
}

void CampoTexto::defineMascaraExibicao(const QString& notacao) {
    exibicao_ = TraduzMascara(notacao);
    if (!comFoco_) aplica(false);
}

bool CampoTexto::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edit_ && evento->type() == QEvent::FocusIn) aplica(true);
    if (alvo == edit_ && evento->type() == QEvent::FocusOut) aplica(false);
    return QObject::eventFilter(alvo, evento);
}

GrupoOpcoes::GrupoOpcoes(QButtonGroup* grupo, std::string coluna,
                         std::vector<std::pair<QAbstractButton*, std::string>> opcoes)
    : grupo_(grupo), coluna_(std::move(coluna)), opcoes_(std::move(opcoes)) {
    auto* setas = new SetasEscolhem(grupo_);
    for (auto& [b, v] : opcoes_) {
        if (!grupo_->buttons().contains(b)) grupo_->addButton(b);
        b->installEventFilter(setas);
    }
}

std::string GrupoOpcoes::valor() const {
    for (auto& [b, v] : opcoes_)
        if (b->isChecked()) return v;
    return {};
}

void GrupoOpcoes::defineValor(const std::string& valor) {
    if (QAbstractButton* b = botao(valor)) {
        b->setChecked(true);
        return;
    }
    // No button for the value: none checked, which an exclusive group allows only for a moment.
    bool exclusivo = grupo_->exclusive();
    grupo_->setExclusive(false);
    for (auto& [b, v] : opcoes_) b->setChecked(false);
    grupo_->setExclusive(exclusivo);
}

QAbstractButton* GrupoOpcoes::botao(const std::string& valor) const {
    for (auto& [b, v] : opcoes_)
        if (v == valor) return b;
    return nullptr;
}

CampoTexto& Vinculacao::texto(QLineEdit* edit, std::string coluna, const QString& mascaraFoco,
                              const QString& mascaraExibicao) {
    textos_.push_back(std::make_unique<CampoTexto>(edit, std::move(coluna), mascaraFoco, mascaraExibicao));
    return *textos_.back();
}

GrupoOpcoes& Vinculacao::opcoes(QButtonGroup* grupo, std::string coluna,
                                std::vector<std::pair<QAbstractButton*, std::string>> opcoes) {
    grupos_.push_back(std::make_unique<GrupoOpcoes>(grupo, std::move(coluna), std::move(opcoes)));
    return *grupos_.back();
}

void Vinculacao::carrega(const store::Registro& r) {
    for (auto& c : textos_) c->defineValor(r[c->coluna()]);
    for (auto& g : grupos_) g->defineValor(r[g->coluna()]);
}

void Vinculacao::descarrega(store::Registro& r) const {
    for (auto& c : textos_) r.define(c->coluna(), c->valor());
    for (auto& g : grupos_) r.define(g->coluna(), g->valor());
}

} // namespace tevora::ui

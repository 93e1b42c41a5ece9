/*
 * F4 with no modifier in the field clicks the lookup button, and the key goes no further; other
 * keys, or a button that is disabled or deleted, leave the field's own handling alone. The filter
 * is a child of the field, so it goes with it.
 */
#include "entry/ui/ConsultaPorF4.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace tevora::ui {

namespace {

class TeclaF4 : public QObject {
public:
    TeclaF4(QLineEdit* campo, QAbstractButton* botao) : QObject(campo), botao_(botao) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(alvo, evento);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_F4 || tecla->modifiers() != Qt::NoModifier || !botao_ || !botao_->isEnabled())
            return QObject::eventFilter(alvo, evento);
        botao_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> botao_;
};

} // namespace

void ConsultaPorF4(QLineEdit* campo, QAbstractButton* botao) {
    // With no focus policy the button is never a Tab stop and a click on it leaves the focus where
    // it was.
    botao->setFocusPolicy(Qt::NoFocus);
    if (botao->toolTip().isEmpty()) botao->setToolTip("Consultar códigos (F4)");
    campo->installEventFilter(new TeclaF4(campo, botao));
}

} // namespace tevora::ui

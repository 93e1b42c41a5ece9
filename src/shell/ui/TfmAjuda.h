#pragma once
// The help window and F1: the topic of the focused control's help context.

#include "base/Interacao.h"

#include <QDialog>
#include <QObject>
#include <QPushButton>
#include <QTextBrowser>

#include <vector>

namespace tevora::ui {

// Where a widget keeps its help context: the dynamic property "helpContext" (int).
void defineContextoAjuda(QWidget* w, int topico);
// The help context of the widget or of the nearest parent that has one; 0 (contents) when none.
int contextoAjuda(const QWidget* w);
// An entry screen's "&Ajuda" button: the topic of the control that last had the focus, or, when
// that control (and every parent of it) has no help context, the hint of how to reach a field's
// help.
void ajudaDoControle(const QWidget* controle, Interacao& ui);

class TfmAjuda : public QDialog {
    Q_OBJECT
public:
    explicit TfmAjuda(QWidget* pai = nullptr);
    void mostraTopico(int topico);
    int topicoAtual() const { return topico_; }

    // The one help window of the program, shown (not modal) on the topic.
    static TfmAjuda* abre(int topico);

    // The topic shown before the current one, as a browser's Back.
    void volta();

private:
    void exibe(int topico);

    QTextBrowser* texto_;
    QPushButton *btVoltar_, *btConteudo_;
    std::vector<int> anteriores_; // the topics left, the last one on top
    int topico_ = 0;
};

// Installed on the application: F1 anywhere opens the focused control's topic.
class FiltroAjuda : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

} // namespace tevora::ui

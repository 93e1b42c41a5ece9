// Every window a screen test opens, and every page a wizard shows, is checked for access keys that
// two controls answer at once: the check runs in each screen test program without being called.

#include "support/InteracaoRoteirizada.h"
#include "ui/suporte/Atalhos.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWizard>

namespace tevora::teste {

namespace {

class VigiaAtalhos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(objeto); w && w->isWindow()) acompanha(w);
        return false;
    }

private:
    void acompanha(QWidget* janela) {
        if (auto* assistente = qobject_cast<QWizard*>(janela); assistente && !vigiados_.contains(assistente)) {
            vigiados_.insert(assistente);
            connect(assistente, &QWizard::currentIdChanged, this, [this, assistente] { agenda(assistente); });
            connect(assistente, &QObject::destroyed, this, [this, assistente] { vigiados_.remove(assistente); });
        }
        agenda(janela);
    }

    // After the window or page has settled: controls a page hides as it opens do not count.
    void agenda(QWidget* janela) {
        QTimer::singleShot(0, this, [this, p = QPointer<QWidget>(janela)] {
            if (!p || !p->isVisible()) return;
            const QString nome = p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName();
            for (const QString& repetido : AtalhosRepetidos(p)) {
                const QString falha = nome + " (" + p->windowTitle() + "): " + repetido;
                if (relatadas_.contains(falha)) continue;
                relatadas_.insert(falha);
                FalhaDeTeste("teclas de acesso repetidas em " + falha.toStdString());
            }
        });
    }

    QSet<QObject*> vigiados_;
    QSet<QString> relatadas_;
};

void InstalaVigia() { qApp->installEventFilter(new VigiaAtalhos(qApp)); }

} // namespace

} // namespace tevora::teste

namespace {
void InstalaVigiaDeAtalhos() { tevora::teste::InstalaVigia(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstalaVigiaDeAtalhos)

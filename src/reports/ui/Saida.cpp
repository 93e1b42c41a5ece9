#include "reports/ui/Saida.h"

#include "reports/ui/Renderizador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

#include <unistd.h>

namespace tevora::relatorios::ui {

namespace {

// Fonts and paint devices need an application object; batch runs have no display.
void garanteAplicacao() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Batch runs often have no session; Qt would complain of it on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR",
                (QDir::tempPath() + QStringLiteral("/tevora-runtime-%1").arg(::getuid())).toLocal8Bit());
    static int argc = 1;
    static char nome[] = "tevora";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

bool GravaPdf(Documento& doc, const std::filesystem::path& arquivo, int* paginas) {
    garanteAplicacao();
    QString caminho = QString::fromStdString(arquivo.string());
    {
        QFile teste(caminho);
        if (!teste.open(QIODevice::WriteOnly)) return false;
    }
    QPdfWriter pdf(caminho);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("TEVORA"));
    pdf.setTitle(QString::fromStdString(doc.titulo));
    int n = Renderiza(doc, pdf);
    if (paginas) *paginas = n;
    return n > 0;
}

} // namespace tevora::relatorios::ui

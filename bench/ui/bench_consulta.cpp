// The code lookups on the large tables: time to build and show the dialog, and a search through
// the whole municipality tree. Run with QT_QPA_PLATFORM=offscreen.

#include "base/Interacao.h"
#include "entry/ui/TfmConsultaCodigo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Answers Ok to any dialog without showing it, so no step waits on a user.
class SemDialogos : public tevora::Interacao {
public:
    tevora::Botao mostra(tevora::TipoDialogo, const std::string&, std::vector<tevora::Botao>) override {
        return tevora::Botao::Ok;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    // TEVORA_DADOS_MODELO is a path fixed at build time. Its files are copied into a temporary
    // folder that QTemporaryDir deletes when main returns.
    QDir modelo(TEVORA_DADOS_MODELO);
    for (const QString& nome : modelo.entryList(QDir::Files)) QFile::copy(modelo.filePath(nome), pasta.filePath(nome));
    tevora::store::TdmTevora dados(pasta.path().toStdString());
    tevora::ValoresPrograma valores;
    SemDialogos ui;
    tevora::ui::ContextoTela contexto{dados, ui, valores};
    using tevora::ui::Consulta;
    const std::pair<Consulta, const char*> consultas[] = {
        {Consulta::Municipio, "municípios"}, {Consulta::Cbo, "ocupações"}, {Consulta::Cnae, "atividades"}};
    for (auto [consulta, nome] : consultas) {
        const int vezes = 10;
        qint64 total = 0;
        // Each of the ten runs builds the dialog, shows it and lets it process pending events, and
        // the dialog is destroyed before the next run. The mean in ms is total ns / 1e6 / 10.
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer relogio;
            relogio.start();
            tevora::ui::TfmConsultaCodigo d(contexto, consulta);
            d.show();
            QCoreApplication::processEvents();
            total += relogio.nsecsElapsed();
        }
        std::printf("abrir a consulta de %-12s %7.1f ms (média de %d)\n", nome, total / 1e6 / vezes, vezes);
    }
    tevora::ui::TfmConsultaCodigo d(contexto, Consulta::Municipio);
    d.show();
    d.findChild<QLineEdit*>("edLocalizar")->setText("zzz"); // no line holds it: the whole tree is walked
    QElapsedTimer relogio;
    // The clock starts after the text is set, so only the search in proxima is timed.
    relogio.start();
    d.proxima();
    std::printf("pesquisar todos os municípios    %7.1f ms\n", relogio.nsecsElapsed() / 1e6);
    return 0;
}

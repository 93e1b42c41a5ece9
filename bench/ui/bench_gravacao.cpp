// The recording wizard on a store of 100,000 bonds (or the number given): the time of the
// consistency run and of the generation through the wizard's pages, how often the progress bar
// moved and how often the window painted meanwhile. Run with QT_QPA_PLATFORM=offscreen.

#include "base/Interacao.h"
#include "recording/ui/AssistenteGravacao.h"
#include "support/gerador/LojaGerada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

class SemDialogos : public tevora::Interacao {
public:
    // Prints every message and answers Sim when it is offered. Otherwise it answers with the first
    // button, or Ok if there are none.
    tevora::Botao mostra(tevora::TipoDialogo, const std::string& texto, std::vector<tevora::Botao> botoes) override {
        std::fprintf(stderr, "%s\n", texto.c_str());
        for (tevora::Botao b : botoes)
            if (b == tevora::Botao::Sim) return b;
        return botoes.empty() ? tevora::Botao::Ok : botoes.front();
    }
};

// Counts the paint events of the wizard's widgets and the moves of its progress bars.
class Contador : public QObject {
public:
    // pinturas is raised in eventFilter, and avancos is raised by the valueChanged handlers
    // connected in main.
    int pinturas = 0, avancos = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<QProgressBar*>(o)) ++pinturas;
        // Returning false lets every event reach the bar unchanged.
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long vinculos = argc > 1 ? std::atol(argv[1]) : 100000;
    QTemporaryDir pasta;
    QDir modelo(TEVORA_DADOS_MODELO);
    for (const QString& nome : modelo.entryList(QDir::Files)) QFile::copy(modelo.filePath(nome), pasta.filePath(nome));
    // The Transmite folder is created up front and later given to the wizard as pastaTransmite.
    QDir(pasta.path()).mkpath("Transmite");
    tevora::store::TdmTevora dados(pasta.path().toStdString());
    QElapsedTimer relogio;
    relogio.start();
    // A failed load exits with 1. elapsed() is in ms, hence the division by 1e3 to get seconds.
    if (!tevora::gerador::CarregaLoja(dados, vinculos)) return 1;
    std::printf("loja de %ld vínculos carregada em %.1f s\n", vinculos, relogio.elapsed() / 1e3);

    auto valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    valores.pastaTransmite = pasta.filePath("Transmite").toStdString();
    SemDialogos ui;
    tevora::ui::ContextoTela contexto{dados, ui, valores};
    tevora::ui::AssistenteGravacao a(contexto, false);
    // removiveis is replaced by a function that returns an empty list.
    a.removiveis = [] { return std::vector<std::filesystem::path>{}; };
    a.show();
    Contador contador;
    // Every progress bar of the wizard gets the filter and a handler, so the counts cover all of
    // its bars.
    for (auto* barra : a.findChildren<QProgressBar*>()) {
        barra->installEventFilter(&contador);
        QObject::connect(barra, &QProgressBar::valueChanged, [&contador] { ++contador.avancos; });
    }
    // The first next leaves the opening page. cbTodas is then checked on the page reached, and the
    // second next moves on. Only the third next, the consistency run, is timed.
    a.next();
    a.currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
    a.next();
    relogio.restart();
    a.next();
    std::printf("consistência: %.1f s, barra movida %d vezes, pintada %d vezes\n", relogio.elapsed() / 1e3,
                contador.avancos, contador.pinturas);
    // If the wizard is on any page other than Resultado after the consistency run, the program
    // exits with code 1.
    if (a.currentId() != tevora::ui::AssistenteGravacao::Resultado) return 1;
    // The counters are zeroed so the generation figures do not include the consistency run.
    contador.avancos = contador.pinturas = 0;
    auto* drive = a.currentPage()->findChild<QComboBox*>("cbDrive");
    // Picks the "Drive C:" entry and fills the generation date field before the timed step.
    drive->setCurrentIndex(drive->findText("Drive C:"));
    a.currentPage()->findChild<QLineEdit*>("deDataGeracao")->setText("15012010");
    relogio.restart();
    a.next();
    std::printf("geração: %.1f s, barra movida %d vezes, pintada %d vezes, %d arquivo(s)\n", relogio.elapsed() / 1e3,
                contador.avancos, contador.pinturas, valores.quantidadeArquivos);
    // The exit code is 0 only if generation reaches the Conclusao page.
    return a.currentId() == tevora::ui::AssistenteGravacao::Conclusao ? 0 : 1;
}

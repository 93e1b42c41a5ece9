// The browsers' list model over a long list: scrolling a view to the end of 100,000 rows and
// back holds a few windows of rows at a time, and a window scrolled away from is read again from
// its place in the list, giving the same rows.

#include "entry/Navegacao.h"
#include "entry/ui/ModeloLista.h"

#include <QTableView>
#include <QtTest>

using namespace tevora;
using ui::ModeloLista;

namespace {

// The numbers 0..total-1, one a row, read by position; counts the windows it gives.
class Numeros : public entrada::FonteJanelas {
public:
    Numeros(int total, bool voltaAtras) : total_(total), voltaAtras_(voltaAtras) {}
    std::vector<store::Registro> proximas(int n) override {
        ++leituras;
        std::vector<store::Registro> r;
        for (; n > 0 && proxima_ < total_; --n, ++proxima_) {
            store::Registro linha(colunas_);
            linha.define("N", std::to_string(proxima_));
            r.push_back(std::move(linha));
        }
        return r;
    }
    bool fim() const override { return proxima_ >= total_; }
    std::optional<entrada::MarcaJanela> marca() const override {
        if (!voltaAtras_) return std::nullopt;
        entrada::MarcaJanela m;
        m.posicao = static_cast<size_t>(proxima_);
        return m;
    }
    void volta(const entrada::MarcaJanela& m) override { proxima_ = static_cast<int>(m.posicao); }

    int leituras = 0;

private:
    std::shared_ptr<const std::vector<store::Coluna>> colunas_ =
        std::make_shared<const std::vector<store::Coluna>>(std::vector<store::Coluna>{{"N", 10}});
    int total_;
    bool voltaAtras_;
    int proxima_ = 0;
};

std::vector<ModeloLista::Coluna> Colunas() {
    return {{"Número", [](const store::Registro& r) { return QString::fromStdString(r["N"]); }}};
}

QString Texto(const ModeloLista& m, int linha) { return m.data(m.index(linha, 0)).toString(); }

} // namespace

class TstModeloLista : public QObject {
    Q_OBJECT
private slots:
    // Ctrl+End in a browser's grid goes to the list's real last row at once, holding only a few
    // windows, and the rows above it read back right.
    void ctrlEndVaiAUltimaLinhaDeCemMil_data() {
        QTest::addColumn<bool>("voltaAtras");
        QTest::newRow("lista por índice") << true;
        QTest::newRow("fonte que não volta") << false;
    }
    void ctrlEndVaiAUltimaLinhaDeCemMil() {
        QFETCH(bool, voltaAtras);
        ModeloLista modelo(Colunas());
        modelo.defineFonte(std::make_unique<Numeros>(100000, voltaAtras));
        QTableView vista;
        vista.setModel(&modelo);
        ui::LigaFimDaLista(vista, modelo);
        vista.resize(400, 300);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        vista.setFocus();
        vista.setCurrentIndex(modelo.index(0, 0));
        QTest::keyClick(&vista, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(vista.currentIndex().row(), 99999);
        QCOMPARE(Texto(modelo, vista.currentIndex().row()), QString("99999"));
        QVERIFY(!modelo.canFetchMore({}));
        if (voltaAtras) QVERIFY(modelo.linhasGuardadas() <= ModeloLista::kJanelasGuardadas * ModeloLista::kJanela);
        QCOMPARE(Texto(modelo, 12345), QString("12345"));
        QCOMPARE(Texto(modelo, 99800), QString("99800"));
    }

    void cemMilLinhasRoladasComPoucasNaMemoria() {
        ModeloLista modelo(Colunas());
        auto fonte = std::make_unique<Numeros>(100000, true);
        Numeros* numeros = fonte.get();
        modelo.defineFonte(std::move(fonte));
        QTableView vista;
        vista.setModel(&modelo);
        vista.resize(400, 300);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        const int limite = ModeloLista::kJanelasGuardadas * ModeloLista::kJanela;
        int maximo = 0;
        // The view asks for more rows each time it reaches the bottom.
        while (modelo.canFetchMore({})) {
            vista.scrollToBottom();
            QCoreApplication::processEvents();
            maximo = std::max(maximo, modelo.linhasGuardadas());
        }
        QCOMPARE(modelo.rowCount(), 100000);
        QCOMPARE(Texto(modelo, 99999), QString("99999"));
        QVERIFY2(maximo <= limite, qPrintable(QString::number(maximo)));
        // Back to the top and into the middle: the windows are read again.
        const int lidas = numeros->leituras;
        vista.scrollToTop();
        QCoreApplication::processEvents();
        QCOMPARE(Texto(modelo, 0), QString("0"));
        QCOMPARE(Texto(modelo, 12345), QString("12345"));
        QCOMPARE((*modelo.registro(54321))["N"], std::string("54321"));
        QVERIFY(numeros->leituras > lidas);
        QVERIFY(modelo.linhasGuardadas() <= limite);
        QVERIFY(!modelo.registro(100000));
        QVERIFY(!modelo.registro(-1));
    }

    void fonteQueNaoVoltaGuardaTudo() {
        ModeloLista modelo(Colunas());
        modelo.defineFonte(std::make_unique<Numeros>(1000, false));
        modelo.buscaAte(999);
        QCOMPARE(modelo.rowCount(), 1000);
        QCOMPARE(modelo.linhasGuardadas(), 1000);
        for (int linha : {0, 199, 200, 777, 999}) QCOMPARE(Texto(modelo, linha), QString::number(linha));
    }

    void janelaParcialNoFimENovaFonte() {
        ModeloLista modelo(Colunas());
        modelo.defineFonte(std::make_unique<Numeros>(ModeloLista::kJanela * 5 + 7, true));
        modelo.buscaAte(100000);
        QCOMPARE(modelo.rowCount(), ModeloLista::kJanela * 5 + 7);
        QVERIFY(!modelo.canFetchMore({}));
        for (int linha : {0, ModeloLista::kJanela * 5 + 6, ModeloLista::kJanela, 3, ModeloLista::kJanela * 5})
            QCOMPARE(Texto(modelo, linha), QString::number(linha));
        modelo.defineFonte(std::make_unique<Numeros>(3, true));
        QCOMPARE(modelo.rowCount(), 3);
        QVERIFY(!modelo.canFetchMore({}));
        QCOMPARE(Texto(modelo, 2), QString("2"));
        modelo.defineFonte(nullptr);
        QCOMPARE(modelo.rowCount(), 0);
        QCOMPARE(modelo.linhasGuardadas(), 0);
    }
};

QTEST_MAIN(TstModeloLista)
#include "tst_modelolista.moc"

/*
 * Builds the bar of letter buttons for the browsers and wires it and the number and name boxes
 * into a single filter callback.
 */
#include "entry/ui/BotoesLetras.h"

#include "entry/ui/Vinculacao.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tevora::ui {

BotoesLetras::BotoesLetras(QWidget* pai) : QWidget(pai) {
    setObjectName("pnLetras");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    const char* rotulos[] = {"Todos", "A", "B", "C",  "D",  "EF", "GH", "IJ", "KL",
                             "M",     "N", "O", "PQ", "RS", "TU", "VW", "YZ", "X"};
    int id = 0;
    for (const char* r : rotulos) {
        auto* b = new QPushButton(r, this);
        b->setObjectName(QString("sb") + r);
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setAccessibleName(id == 0 ? "Todos" : QString("Letras ") + r);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(r) + 14);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        grupo_.addButton(b, id++);
        l->addWidget(b);
    }
    grupo_.setExclusive(true);
    marcaTodos();
    connect(&grupo_, &QButtonGroup::idClicked, this, [this](int) { emit escolhidas(letras()); });
}

void BotoesLetras::marcaTodos() { grupo_.button(0)->setChecked(true); }

QString BotoesLetras::letras() const {
    int id = grupo_.checkedId();
    return id <= 0 ? QString() : grupo_.button(id)->text();
}

// The boxes and the bar are captured by reference, so they must outlive these connections; the bar
// is the context object, so the connections end with it.
void LigaFiltros(CampoTexto& numero, CampoTexto& nome, BotoesLetras& letras,
                 std::function<void(const entrada::FiltroLista&)> filtra, std::function<void()> aposLetras) {
    auto pelosCampos = [&numero, &nome, filtra] { filtra({numero.valor(), nome.valor(), {}}); };
    QObject::connect(numero.edit(), &QLineEdit::textEdited, &letras, pelosCampos);
    QObject::connect(nome.edit(), &QLineEdit::textEdited, &letras, [&letras, pelosCampos] {
        letras.marcaTodos();
        pelosCampos();
    });
    QObject::connect(&letras, &BotoesLetras::escolhidas, &letras,
                     [&numero, &nome, filtra, aposLetras](const QString& l) {
                         // Choosing letters empties both boxes first, so the filter holds letters
                         // alone; `aposLetras` runs after the list has been filtered.
                         numero.defineValor("");
                         nome.defineValor("");
                         filtra({{}, {}, l.toStdString()});
                         aposLetras();
                     });
}

} // namespace tevora::ui

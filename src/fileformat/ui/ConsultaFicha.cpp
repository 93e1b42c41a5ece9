// The pieces the browse screens share: the read-only fields of a row and the steps along a list.

#include "base/ui/CaixaSoLeitura.h"
#include "fileformat/ui/ConsultaTelas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* Leitura(const std::string& nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(q(nome));
    tevora::ui::SoLeitura(e);
    return e;
}

// An option the user reads but cannot change: clicks and keys leave it as the row says.
template <class B> B* Marcador(B* b) {
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// With `emAbas` true, each group becomes a tab; otherwise each group is a titled box stacked
// vertically. The final `mostra` fills in the values the model already carries.
PainelFicha::PainelFicha(const Ficha& modelo, bool emAbas, QWidget* pai) : QWidget(pai) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (emAbas) {
        abas_ = new QTabWidget(this);
        abas_->setObjectName("tabFicha");
        for (const auto& g : modelo.grupos) abas_->addTab(montaGrupo(g, abas_), q(g.titulo));
        l->addWidget(abas_);
    } else {
        for (const auto& g : modelo.grupos) {
            auto* caixa = new QGroupBox(q(g.titulo), this);
            auto* lc = new QVBoxLayout(caixa);
            lc->addWidget(montaGrupo(g, caixa));
            l->addWidget(caixa);
        }
    }
    mostra(modelo);
}

// Builds a form for one group and registers each field's widget in `campos_` under the field's
// name; a repeated name replaces the earlier entry.
QWidget* PainelFicha::montaGrupo(const GrupoFicha& grupo, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& c : grupo.campos) {
        const QString rotulo = q(c.rotulo);
        // A mark is a lone check box spanning the row; its text serves as its label.
        if (c.tipo == CampoFicha::Tipo::Marca) {
            auto* caixa = Marcador(new QCheckBox(rotulo, w));
            caixa->setObjectName(q(c.nome));
            f->addRow(caixa);
            campos_[c.nome] = caixa;
            continue;
        }
        auto* rotuloW = new QLabel(rotulo, w);
        // A yes/no field is a container named after the field, holding two radio buttons made
        // exclusive by a `QButtonGroup`; `mostra` finds them by name.
        if (c.tipo == CampoFicha::Tipo::SimNao) {
            auto* opcoes = new QWidget(w);
            opcoes->setObjectName(q(c.nome));
            opcoes->setAccessibleName(rotulo);
            auto* lo = new QHBoxLayout(opcoes);
            lo->setContentsMargins(0, 0, 0, 0);
            auto* grupoOpcoes = new QButtonGroup(opcoes);
            for (const char* texto : {"Sim", "Não"}) {
                auto* rb = Marcador(new QRadioButton(texto, opcoes));
                // The first letter tells "Sim" from "Não", and the names use the plain "Nao".
                rb->setObjectName(q(c.nome) + (texto[0] == 'S' ? "Sim" : "Nao"));
                grupoOpcoes->addButton(rb);
                lo->addWidget(rb);
            }
            lo->addStretch();
            f->addRow(rotuloW, opcoes);
            campos_[c.nome] = opcoes;
            continue;
        }
        auto* edit = Leitura(c.nome, w);
        rotuloW->setBuddy(edit);
        edit->setAccessibleName(rotulo);
        campos_[c.nome] = edit;
        // Without a description, the field is a plain label and edit row.
        if (!c.descricao) {
            f->addRow(rotuloW, edit);
            continue;
        }
        // A code with its name beside it.
        auto* linha = new QHBoxLayout;
        // The description box is registered in `descricoes_`, not in `campos_`, so `mostra` fills
        // it from the field's `descricao`.
        auto* descricao = Leitura(c.nome + "Descricao", w);
        descricao->setAccessibleName(rotulo + " (descrição)");
        // The description box takes no focus, so Tab stops only on the code.
        descricao->setFocusPolicy(Qt::NoFocus);
        // The code box is as wide as sixteen 9 digits plus 16 pixels; the description takes the
        // rest of the row.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(16, '9')) + 16);
        linha->addWidget(edit);
        linha->addWidget(descricao, 1);
        f->addRow(rotuloW, linha);
        descricoes_[c.nome] = descricao;
    }
    return w;
}

// Walks the given ficha and skips names this panel did not build. A line edit gets the text with
// its cursor at the start, so the beginning is visible. A check box is ticked only for "1". A
// yes/no field selects Sim for "Sim" and Não for any other text.
void PainelFicha::mostra(const Ficha& ficha) {
    for (const auto& g : ficha.grupos) {
        for (const auto& c : g.campos) {
            auto it = campos_.find(c.nome);
            if (it == campos_.end()) continue;
            if (auto* e = qobject_cast<QLineEdit*>(it->second)) {
                e->setText(q(c.texto));
                e->setCursorPosition(0);
            } else if (auto* caixa = qobject_cast<QCheckBox*>(it->second)) {
                caixa->setChecked(c.texto == "1");
            } else {
                const bool sim = c.texto == "Sim";
                it->second->findChild<QRadioButton*>(q(c.nome) + (sim ? "Sim" : "Nao"))->setChecked(true);
            }
            if (auto d = descricoes_.find(c.nome); d != descricoes_.end()) {
                // The static cast holds because `descricoes_` only receives line edits made by
                // `Leitura`.
                auto* e = static_cast<QLineEdit*>(d->second);
                // A field with no description clears the box.
                e->setText(q(c.descricao.value_or("")));
                e->setCursorPosition(0);
            }
        }
    }
}

// Both buttons are children of `pai`, not of this object, so the screen places them in its own
// layout.
PassosLista::PassosLista(ModeloLista& modelo, int linha, QWidget* pai) : QObject(pai), modelo_(modelo), linha_(linha) {
    btAnterior_ = new QPushButton("< &Anterior", pai);
    btAnterior_->setObjectName("btAnterior");
    btProximo_ = new QPushButton("&Próximo >", pai);
    btProximo_->setObjectName("btProximo");
    // With auto-default off, a focused step button does not become the dialog's default.
    for (auto* b : {btAnterior_, btProximo_}) b->setAutoDefault(false);
    connect(btAnterior_, &QPushButton::clicked, this, [this] { vai(-1); });
    connect(btProximo_, &QPushButton::clicked, this, [this] { vai(1); });
    habilita();
}

// Loads rows up to the target first. If the model has no record there, for example one step before
// row 0 or after the last row, nothing changes and no signal is sent.
void PassosLista::vai(int passo) {
    const int destino = linha_ + passo;
    modelo_.buscaAte(destino);
    if (!modelo_.registro(destino)) return;
    linha_ = destino;
    habilita();
    emit mudou();
}

void PassosLista::habilita() {
    // The list is read a window at a time: the next row may still have to be read.
    modelo_.buscaAte(linha_ + 1);
    // The focus is read before the buttons change, to know whether it sat on the one about to be
    // disabled.
    QWidget* foco = QApplication::focusWidget();
    // Previous is enabled past row 0; Next is enabled only when row `linha_ + 1` holds a record.
    btAnterior_->setEnabled(linha_ > 0);
    btProximo_->setEnabled(modelo_.registro(linha_ + 1).has_value());
    // A button disabled under the focus would leave the keyboard nowhere.
    if (foco && !foco->isEnabled()) (foco == btAnterior_ ? btProximo_ : btAnterior_)->setFocus();
}

} // namespace tevora::fileformat::ui

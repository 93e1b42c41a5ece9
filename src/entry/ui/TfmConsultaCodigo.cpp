/*
 * Lets the user pick a code from a reference table shown as a tree, returning the code cut to the
 * table's width. `Descricao` holds, for each `Consulta`, the object name, the caption, the table
 * name, the code lengths that mark group levels and that width. `monta` turns the table rows into
 * tree items nested by code length. Alongside the tree it fills `ordem_`, `textos_` and `posicao_`
 * in row order, and `pesquisa` scans these instead of walking the tree. `ativa` accepts a
 * choosable line or opens a group. `Escolhe` wraps the whole modal run.
 */
#include "entry/ui/TfmConsultaCodigo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <string_view>

namespace tevora::ui {

const DescricaoConsulta& Descricao(Consulta c) {
    // Rows are picked by the enum's integer value, so their order must follow the order of the
    // `Consulta` enumerators. The set of numbers in each row lists the code lengths of group
    // levels; the last number is how many characters of a chosen code are returned.
    static const DescricaoConsulta descricoes[] = {
        {"fmTb8CBO", "Relação dos Códigos de Ocupação ( CBO )", "TB8CBO", {2, 3, 4}, 6},
        {"frmT8Munic", "Relação de Unidades da Federação", "TB8MUNIC", {2}, 7},
        {"fmTb8Cnae", "Relação de Atividades Econômicas ( CNAE )", "TB8CNAE", {2}, 7},
        {"fmTb8NatJu", "Relação de Códigos de Natureza Jurídica", "TB8NATJU", {1}, 5},
        {"fmTb8Instr", "Relação de Grau de Instrução", "TB8INSTR", {}, 2},
        {"fmTp8adm", "Relação do Tipo de Admissão", "TB8TPADM", {}, 1},
        {"fmTb8TpSal", "Relação de Tipo de Salário", "TB8TPSAL", {}, 1},
        {"fmTb8Vinc", "Relação de Tipo de Vínculo Empregatício", "TB8VINC", {}, 2},
        {"fmTb8Desl", "Relação dos Tipos de Desligamento", "TB8DESL", {}, 2},
        {"fmTb8Nacio", "Relação de Nacionalidade", "TB8NACIO", {}, 2},
        {"fmTb8Raca", "Relação de Raça/Cor", "TB8RACA", {}, 2},
        {"fmTb8Afast", "Relação de Códigos de Afastamento", "TB8AFAST", {}, 2},
        {"fmTb8Deficiente", "Relação de Tipos de Deficiência", "tbDefi", {}, 1},
        {"fmMesesAno", "Relação de Meses do Ano", "TB8BASE", {}, 2},
    };
    return descricoes[static_cast<int>(c)];
}

TfmConsultaCodigo::TfmConsultaCodigo(ContextoTela& contexto, Consulta consulta, QWidget* pai)
    : QDialog(pai), contexto_(contexto), descricao_(Descricao(consulta)) {
    setObjectName(descricao_.nome);
    setWindowTitle(descricao_.legenda);
    tvCodigos_ = new QTreeWidget(this);
    tvCodigos_->setObjectName("tvCodigos");
    tvCodigos_->setHeaderHidden(true);
    tvCodigos_->setUniformRowHeights(true);
    tvCodigos_->setExpandsOnDoubleClick(false);
    // Tree decoration and the search row below both depend on `comPesquisa()`.
    tvCodigos_->setRootIsDecorated(descricao_.comPesquisa());
    tvCodigos_->setAccessibleName(descricao_.legenda);
    connect(tvCodigos_, &QTreeWidget::itemActivated, this, &TfmConsultaCodigo::ativa);
    auto* l = new QVBoxLayout(this);
    if (descricao_.comPesquisa()) {
        auto* lbLocalizar = new QLabel("Localizar:", this);
        lbLocalizar->setObjectName("lbLocalizar");
        edLocalizar_ = new QLineEdit(this);
        edLocalizar_->setObjectName("edLocalizar");
        edLocalizar_->setProperty("enterProprio", true);
        lbLocalizar->setBuddy(edLocalizar_);
        auto* btProxima = new QPushButton("&Próxima", this);
        btProxima->setObjectName("btProxima");
        auto* btAnterior = new QPushButton("&Anterior", this);
        btAnterior->setObjectName("btAnterior");
        connect(edLocalizar_, &QLineEdit::returnPressed, this, &TfmConsultaCodigo::proxima);
        connect(btProxima, &QPushButton::clicked, this, &TfmConsultaCodigo::proxima);
        connect(btAnterior, &QPushButton::clicked, this, &TfmConsultaCodigo::anterior);
        auto* linha = new QHBoxLayout;
        linha->addWidget(lbLocalizar);
        linha->addWidget(edLocalizar_, 1);
        linha->addWidget(btProxima);
        linha->addWidget(btAnterior);
        l->addLayout(linha);
    }
    l->addWidget(tvCodigos_, 1);
    auto* btSelecionar = new QPushButton("Selecionar", this);
    btSelecionar->setObjectName("btSelecionar");
    connect(btSelecionar, &QPushButton::clicked, this, &TfmConsultaCodigo::selecionar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btSelecionar);
    l->addLayout(rodape);
    // Enter belongs to the tree (choose, open a group) and to the search box (search).
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    resize(620, 460);
    monta();
    // A clerk types first: the search box takes the keys, the tree where there is none.
    if (edLocalizar_)
        edLocalizar_->setFocus();
    else
        tvCodigos_->setFocus();
}

// The level is the index of the code's length in `grupos`, and any unlisted length is one past the
// last group. For CBO ({2, 3, 4}), "01" is level 0, "012" level 1, "0123" level 2 and a
// six-character code level 3. With no groups, every line is level 0. A null item gives -1.
int TfmConsultaCodigo::nivel(const QTreeWidgetItem* item) const {
    if (!item) return -1;
    const auto& g = descricao_.grupos;
    int tamanho = int(item->data(0, Qt::UserRole).toString().size());
    for (size_t i = 0; i < g.size(); ++i)
        if (tamanho == g[i]) return int(i);
    return int(g.size());
}

void TfmConsultaCodigo::monta() {
    tvCodigos_->clear();
    const QIcon grupo = style()->standardIcon(QStyle::SP_DirIcon), linha = style()->standardIcon(QStyle::SP_FileIcon);
    const auto linhas = contexto_.referencias().linhas(descricao_.tabela);
    ordem_.clear();
    ordem_.reserve(linhas.size());
    // `ultimos[n]` holds the most recent item of level n. An item hangs under the nearest non-null
    // entry above its level, or goes to the top when there is none.
    std::vector<QTreeWidgetItem*> ultimos; // the last line of each level
    QList<QTreeWidgetItem*> topo;
    std::vector<std::pair<QString, QString>> pares;
    pares.reserve(linhas.size() + 1);
    for (const store::LinhaReferencia* r : linhas)
        pares.emplace_back(QString::fromStdString((*r)[0]), QString::fromStdString((*r)[1]));
    // The 13th salary's final instalment may be a single payment, keyed as month 99.
    if (descricao_.tabela == std::string_view("TB8BASE")) pares.emplace_back("99", "Parcela Única");
    for (const auto& [codigo, nome] : pares) {
        auto* item = new QTreeWidgetItem(QStringList{codigo + "  - " + nome});
        item->setData(0, Qt::UserRole, codigo);
        int n = nivel(item);
        item->setIcon(0, escolhivel(item) ? linha : grupo);
        // Resizing to n+1 drops deeper entries, so a later deeper line cannot attach to a previous
        // group's children. Levels skipped when growing are null and the parent search passes over
        // them.
        ultimos.resize(size_t(n) + 1);
        ultimos[size_t(n)] = item;
        QTreeWidgetItem* pai = nullptr;
        for (int acima = n - 1; acima >= 0 && !pai; --acima) pai = ultimos[size_t(acima)];
        if (pai)
            pai->addChild(item);
        else
            topo.append(item);
        // `posicao_` maps each item to its index in the flat insertion order that `pesquisa` steps
        // through. `textos_` keeps each line's text in upper case for matching.
        posicao_.insert(item, int(ordem_.size()));
        ordem_.push_back(item);
        textos_.push_back(item->text(0).toUpper());
    }
    tvCodigos_->addTopLevelItems(topo);
}

void TfmConsultaCodigo::ativa(QTreeWidgetItem* item) {
    if (!item) return;
    if (escolhivel(item)) {
        // The stored code is cut to the table's width: with CBO's width 6, at most six characters
        // are returned. Accepting ends the modal run.
        escolhido_ = item->data(0, Qt::UserRole).toString().left(descricao_.largura).toStdString();
        accept();
        return;
    }
    // A group line opens (an occupation family with everything under it) and the next line follows.
    if (nivel(item) == 2)
        tvCodigos_->expandRecursively(tvCodigos_->indexFromItem(item));
    else
        item->setExpanded(true);
    if (QTreeWidgetItem* seguinte = tvCodigos_->itemBelow(item)) tvCodigos_->setCurrentItem(seguinte);
    tvCodigos_->setFocus();
}

void TfmConsultaCodigo::pesquisa(int sentido) {
    if (!edLocalizar_) return;
    const QString procurado = edLocalizar_->text().toUpper();
    // Until a line is selected the search starts at the top.
    QTreeWidgetItem* atual = tvCodigos_->selectedItems().isEmpty() ? nullptr : tvCodigos_->currentItem();
    int inicio = atual ? posicao_.value(atual, -1) : -1;
    if (sentido < 0 && inicio < 0) inicio = int(ordem_.size());
    // Both sides are upper-cased, so the match ignores case and can hit either the code or the
    // name part of "code  - name". An empty search text skips the loop and goes straight to the
    // end-of-search message.
    for (int i = inicio + sentido; !procurado.isEmpty() && i >= 0 && i < int(ordem_.size()); i += sentido) {
        if (!textos_[size_t(i)].contains(procurado)) continue;
        QTreeWidgetItem* achado = ordem_[size_t(i)];
        // Every ancestor is expanded so the found line is visible before it becomes current.
        for (QTreeWidgetItem* p = achado->parent(); p; p = p->parent()) p->setExpanded(true);
        tvCodigos_->setCurrentItem(achado);
        tvCodigos_->scrollToItem(achado);
        tvCodigos_->setFocus();
        return;
    }
    contexto_.ui.mostra(TipoDialogo::Informacao, sentido > 0 ? "Fim da Pesquisa" : "Fim da pesquisa");
}

std::optional<std::string> TfmConsultaCodigo::Escolhe(ContextoTela& contexto, Consulta consulta, QWidget* pai) {
    TfmConsultaCodigo dialogo(contexto, consulta, pai);
    // A cancelled dialog and an accept with an empty code both give `nullopt`.
    if (dialogo.exec() != QDialog::Accepted || dialogo.escolhido().empty()) return std::nullopt;
    return dialogo.escolhido();
}

} // namespace tevora::ui

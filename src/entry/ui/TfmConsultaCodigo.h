#pragma once
// The code lookup dialogs: a reference table as a tree of "code  - name" lines. The four large
// tables are grouped in levels by the length of the code and have a text search; the small ones
// are flat. Choosing a line of the choosable level gives its code; a group line gives nothing.

#include "base/ui/ContextoTela.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

namespace tevora::ui {

enum class Consulta {
    Cbo,
    Municipio,
    Cnae,
    NaturezaJuridica,
    Instrucao,
    TipoAdmissao,
    TipoSalario,
    Vinculo,
    Desligamento,
    Nacionalidade,
    Raca,
    Afastamento,
    Deficiencia,
    Meses
};

struct DescricaoConsulta {
    const char* nome; // objectName, after the dialog's class name
    QString legenda;
    const char* tabela;
    std::vector<int> grupos; // code lengths of the group levels, top first; empty for a flat list
    int largura;             // characters of the code taken from a chosen line
    bool comPesquisa() const { return !grupos.empty(); }
};

const DescricaoConsulta& Descricao(Consulta c);

class TfmConsultaCodigo : public QDialog {
    Q_OBJECT
public:
    TfmConsultaCodigo(ContextoTela& contexto, Consulta consulta, QWidget* pai = nullptr);

    // Shows the dialog modally; the chosen code, or nothing when it was closed without a choice.
    static std::optional<std::string> Escolhe(ContextoTela& contexto, Consulta consulta, QWidget* pai);

    QTreeWidget* arvore() const { return tvCodigos_; }
    const std::string& escolhido() const { return escolhido_; }
    // The level of a line: 0 for the top groups; the choosable level is the number of groups.
    int nivel(const QTreeWidgetItem* item) const;
    bool escolhivel(const QTreeWidgetItem* item) const { return nivel(item) == int(descricao_.grupos.size()); }

public slots:
    // "Selecionar", a double click or Enter on a line.
    void ativa(QTreeWidgetItem* item);
    void selecionar() { ativa(tvCodigos_->currentItem()); }
    void proxima() { pesquisa(+1); }
    void anterior() { pesquisa(-1); }

private:
    void monta();
    void pesquisa(int sentido);

    ContextoTela& contexto_;
    const DescricaoConsulta& descricao_;
    QTreeWidget* tvCodigos_;
    QLineEdit* edLocalizar_ = nullptr;
    std::vector<QTreeWidgetItem*> ordem_; // every line in tree order
    std::vector<QString> textos_;         // their texts in upper case, for the search
    QHash<const QTreeWidgetItem*, int> posicao_;
    std::string escolhido_;
};

} // namespace tevora::ui

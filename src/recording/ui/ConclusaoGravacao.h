#pragma once
// What a wizard that has just recorded a declaration offers: the summary and the label of what
// was recorded, the summary saved as PDF, and the way on to the transmission. The recording
// wizard's completion page and the analyser's both use this row of buttons.

#include "base/ui/ContextoTela.h"
#include "recording/Gravacao.h"
#include "reports/Catalogo.h"
#include "reports/Documento.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tevora::ui {

using MostraDocumento = std::function<void(relatorios::Documento)>;

class BotoesResumo : public QWidget {
    Q_OBJECT
public:
    // `mostra`: the wizard's way of showing a report, read at each click (tests replace it).
    BotoesResumo(ContextoTela& contexto, const MostraDocumento& mostra, QWidget* pai = nullptr);

    QPushButton* resumo() const { return btResumo_; }
    QPushButton* etiquetaBotao() const { return btEtiqueta_; }
    QPushButton* salvar() const { return btSalvar_; }
    QPushButton* transmitir() const { return btTransmitir_; }

public slots:
    void visualizaResumo();
    void etiqueta();
    void salvaResumo();

signals:
    void transmissaoPedida();

private:
    void mostraRelatorio(QPushButton* botao,
                         relatorios::Documento (*monta)(store::Banco&, const relatorios::Parametros&));

    ContextoTela& contexto_;
    const MostraDocumento& mostra_;
    QPushButton *btResumo_, *btEtiqueta_, *btSalvar_, *btTransmitir_;
};

// Where the files of the last recording went: their names and folder, and a button that shows
// the folder in the desktop's file manager.
class LocalGravado : public QWidget {
    Q_OBJECT
public:
    LocalGravado(ContextoTela& contexto, QWidget* pai = nullptr);
    void mostra(const std::vector<std::filesystem::path>& arquivos);
    QLabel* texto() const { return lbLocal_; }
    QPushButton* abrePasta() const { return btAbrePasta_; }

public slots:
    void abre();

private:
    ContextoTela& contexto_;
    QString pasta_;
    QLabel* lbLocal_;
    QPushButton* btAbrePasta_;
};

// "Arquivo gravado: NOME" (or the first and last of several volumes and their count), then the
// folder on a line of its own.
QString TextoLocalGravado(const std::vector<std::filesystem::path>& arquivos);

// Keeps in the program's values what a recording wrote, for the pages and screens that follow.
void GuardaGravacao(ValoresPrograma& valores, const recording::ResultadoGeracao& r);

// "A gravação do arquivo "KIVO2009" interrompida pelo usuário!"
std::string TextoGravacaoInterrompida(const std::string& anoBase);

} // namespace tevora::ui

#pragma once
// "Informações do Responsável pela Declaração da Kivo": the single BD8RESP row, every field
// checked as it is left and all of them, in order, on Ok.

#include "base/ui/ContextoTela.h"
#include "entry/DadosResponsavel.h"
#include "entry/ui/CriticasSaida.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

namespace tevora::ui {

class CampoTexto;

class TfmDadosResp : public QDialog {
    Q_OBJECT
public:
    explicit TfmDadosResp(ContextoTela& contexto, QWidget* pai = nullptr);

public slots:
    void ok();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    void ligaCriticas();
    void carrega();
    // Screen -> fields, and back after a check wrote the values it shows.
    entrada::CamposResponsavel campos() const;
    void mostra(const entrada::CamposResponsavel& c);
    QWidget* widget(entrada::CampoResponsavel campo) const;
    ResultadoCritica verifica(entrada::CampoResponsavel campo, bool saindo);
    void buscaMunicipio();

    ContextoTela& contexto_;
    entrada::RegrasResponsavel regras_;
    store::Registro registro_;
    entrada::CamposResponsavel atual_;
    CriticasSaida* criticas_;
    QGroupBox* dbrTipoInscr_;
    QRadioButton *rbCnpj_, *rbCei_, *rbCpf_;
    QButtonGroup grupoTipo_;
    QLineEdit *mdInscricao_, *deNome_, *deLogradouro_, *deNumero_, *deComplemento_, *deBairro_, *deCep_;
    QLineEdit *deCodMunicipio_, *deNomeMunicipio_, *deUF_, *deDDD_, *deTelefone_, *deCpfResponsavel_, *deNomeResp_;
    QLineEdit *deDataNascResp_, *deEmail_;
    QPushButton *bbCodMunicipio_, *btOk_, *btCancelar_;
    std::map<QLineEdit*, CampoTexto*> campos_;
};

} // namespace tevora::ui

#pragma once
// The state of one consistency run and the checks it applies; shared by the files that hold the
// responsible, establishment, bond and cross-record checks.

#include "consistency/ColunasCritica.h"
#include "consistency/ConsisteDeclaracao.h"
#include "consistency/ErroAviso.h"
#include "consistency/RegrasCruzadas.h"
#include "store/Registro.h"
#include "store/Tabela.h"
#include "validation/Empregado.h"
#include "validation/Geral.h"
#include "validation/RazaoSocial.h"
#include "validation/Sindical.h"
#include "validation/Vinculo.h"

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace tevora::consistencia {

// Thrown inside the run to leave it: the user interrupted, or the error limit was passed.
struct FimDaExecucao {
    bool interrompida;
};

// One row of a fault: the field's label code and its content. Views, since most checks pass and
// a row is only written for a fault: the texts live as long as the call that checks them.
struct Campo {
    std::string_view lbl;
    std::string_view conteudo;
};

// A union contribution: the CNPJ column, the value column, its kind and their labels.
struct ContribuicaoSindical {
    const char* cnpj;
    const char* valor;
    validacao::EspecieSindical especie;
    const char* lblCnpj;
    const char* lblValor;
};

// The address and telephone of an establishment or of the responsible party, checked alike.
struct EnderecoContato {
    std::string rua, numero, complemento, bairro, cep, municipio, nomeMunicipio, uf, ddd, telefone;
};

std::string TextoTipoInscricao(const std::string& tipo);
std::string CoUfDaSigla(const store::Referencias& refs, const std::string& sgUf);

class Execucao {
public:
    Execucao(store::Banco& banco, const store::Referencias& refs, Interacao& ui, ContadorErroAviso& contador,
             const ParametrosConsistencia& p);
    ResultadoConsistencia executa();

private:
    // Writes one row per field with `codigo` when it is not "0000": a warning when the code is
    // in `avisos`, else an error (counted once). Then the limit check.
    // Nearly every check of a run passes: that path stays in the caller.
    void critica(const validacao::Codigo& codigo, std::initializer_list<Campo> campos,
                 std::initializer_list<const char*> avisos = {}) {
        if (!passou(codigo)) falhaComAvisos(codigo, campos, avisos);
        verificaLimite();
    }
    // As `critica`, every fault a warning.
    void aviso(const validacao::Codigo& codigo, std::initializer_list<Campo> campos) {
        if (!passou(codigo)) falha(false, codigo, campos);
        verificaLimite();
    }
    // The code of a check that passed, told by its bytes.
    static bool passou(const validacao::Codigo& codigo) {
        return codigo.size() == 4 && codigo[0] == '0' && codigo[1] == '0' && codigo[2] == '0' && codigo[3] == '0';
    }
    // A failed `critica`: a warning when the code is in `avisos`, else an error.
    void falhaComAvisos(const validacao::Codigo& codigo, std::initializer_list<Campo> campos,
                        std::initializer_list<const char*> avisos);
    void falha(bool erro, const validacao::Codigo& codigo, std::initializer_list<Campo> campos);
    void grava(bool erro, const std::string& codigo, const Campo& campo);
    void contaErro();
    void verificaLimite() {
        if (parar_ || errosContados_ > kLimiteErros) throw FimDaExecucao{false};
    }
    void verificaCancelamento();
    void passoProgresso();

    void criticaResponsavel(const store::Registro& r);
    void criticaEstabelecimento(const store::Registro& e);
    void criticaEstabelecimentoEndereco(const store::Registro& e);
    // From the street to the telephone. On an establishment the municipality name and a missing
    // telephone are warnings; on the responsible party, errors.
    void criticaEnderecoContato(const EnderecoContato& d, bool estabelecimento);
    void criticaEstabelecimentoSindical(const store::Registro& e);
    void criticaEmpresa(const store::Registro& e);
    void criticaVinculo(const store::Registro& v);
    void criticaVinculoPessoa(const store::Registro& v);
    void criticaVinculoContrato(const store::Registro& v);
    void criticaVinculoDesligamento(const store::Registro& v);
    void criticaVinculoRemuneracao(const store::Registro& v);
    void criticaVinculoAfastamentos(const store::Registro& v);
    void criticaVinculoSindical(const store::Registro& v);
    void criticaVinculoRescisao(const store::Registro& v);
    void criticaDuplicados(const store::Registro& v);
    void criticaPisDivergente(const store::Registro& v);
    void falhasDoEstabelecimento(const store::Registro& e, long examinados);

    // The establishment's row the bond checks read (closing, type, activity, legal nature).
    const std::string& est(size_t coluna) const { return estAtual_->valor(coluna); }
    bool marcadoRetificacao(const store::Registro& r) const;

    store::Banco& banco_;
    const store::Referencias& refs_;
    Interacao& ui_;
    const ParametrosConsistencia& p_;
    GravadorErroAviso gravador_;
    LinhaErroAviso linha_;
    validacao::RaizesProtegidas raizes_;
    validacao::PisNomesFixos pisFixos_;
    std::string tabEmp_, tabVinc_, tabResp_;
    RegrasCruzadas cruzadas_;
    store::Tabela* emp_ = nullptr;

    // Positions of the columns the bond checks read, and a fault row copies, in this run's tables.
    ColunasEstabelecimento colEst_;
    ColunasVinculo colVinc_;
    TabelasVinculo refsVinc_{refs_};

    // Where the rows being written belong.
    int tipoRegistro_ = 0;
    const store::Registro* estAtual_ = nullptr;
    const store::Registro* vincAtual_ = nullptr;
    int anoReferencia_ = kAnoBase;

    long errosContados_ = 0;
    bool parar_ = false;
    double passo_ = 1;
    double contadorPasso_ = 0;
    long posicaoBarra_ = 0;
};

} // namespace tevora::consistencia

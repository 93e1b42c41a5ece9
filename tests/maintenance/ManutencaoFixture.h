#pragma once
// A copy of the installation with a few establishments and bonds in the declaration tables,
// written in one transaction, and the whole content of both tables to compare before and after.

#include "maintenance/Manutencao.h"
#include "store/Banco.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"
#include "validation/Digitos.h"
#include "validation/Inscricoes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tevora::teste {

// A user whose n-th progress report fails, as a store failure in the middle of a run would.
class FalhaNoProgresso : public InteracaoRoteirizada {
public:
    explicit FalhaNoProgresso(int n) : n_(n) {}
    void progresso(long atual, long maximo) override {
        InteracaoRoteirizada::progresso(atual, maximo);
        if (++vistos_ == n_) throw std::runtime_error("falha simulada");
    }
    int vistos() const { return vistos_; }

private:
    int n_, vistos_ = 0;
};

// A user who presses Cancelar during the run and answers Yes to "Deseja interromper?".
class CancelaDuranteExecucao : public InteracaoRoteirizada {
public:
    CancelaDuranteExecucao() { espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim); }
    bool cancelamentoPedido() const override { return !limpo_; }
    void limpaCancelamento() override { limpo_ = true; }

private:
    bool limpo_ = false;
};

// A number valid both as CNPJ and as CEI (ClassificaInscricao gives "0050").
inline constexpr const char* kCnpjECei = "00000100002080";

struct VinculoTeste {
    std::string prefixo, pis, admissao, nome, coVinculo = "10";
};

class ManutencaoFixture : public ::testing::Test {
protected:
    PastaDados pasta;
    std::unique_ptr<store::TdmTevora> dados;
    InteracaoRoteirizada ui;

    store::Banco& banco() { return dados->banco(); }
    const store::Referencias& refs() { return dados->referencias(); }

    void SetUp() override { dados = std::make_unique<store::TdmTevora>(pasta.caminho()); }

    static manutencao::ChaveEstabelecimento chave(const std::string& prefixo = "00",
                                                  const std::string& inscricao = kCnpjA) {
        return {"2009", inscricao, prefixo};
    }

public:
    // A valid PIS/PASEP, different for each `n`.
    static std::string pis(int n) {
        for (int k = n * 10;; ++k) {
            char base[32];
            std::snprintf(base, sizeof base, "120%07d", k);
            for (char d = '0'; d <= '9'; ++d) {
                std::string p = std::string(base) + d;
                if (validacao::DigitoPis(p)) return p;
            }
        }
    }

protected:
    // Establishments (inscription, prefix, type, without employees) and bonds of kCnpjA, all in
    // one transaction.
    struct Estab {
        std::string inscricao, prefixo, tipo = "1", semEmpregados = "0", vinculado = "00000000000000";
    };
    void carrega(const std::vector<Estab>& estabs, const std::vector<VinculoTeste>& vinculos,
                 const std::string& inscricaoVinculos = kCnpjA) {
        store::Tabela emp = banco().abre("BD8EMP");
        store::Tabela vinc = banco().abre("BD8VINC");
        store::Transacao t(banco(), {"BD8EMP", "BD8VINC"});
        for (const auto& e : estabs) {
            store::Registro r = emp.novo();
            r.define("AnBase", "2009");
            r.define("CoCgcCeiEstabelecimento", e.inscricao);
            r.define("NuPrefixoEstabelecimento", e.prefixo);
            r.define("InInscrEstabelecimento", e.tipo);
            r.define("InKivoNegEstabelecimento", e.semEmpregados);
            r.define("CoCgcVinculado", e.vinculado);
            r.define("NoRazaoEstabelecimento", "EMPRESA " + e.prefixo);
            r.define("NuVinculosEstabelecimento", "000999");
            emp.insere(r);
        }
        int seq = 0;
        for (const auto& v : vinculos) {
            store::Registro r = vinc.novo();
            r.define("AnBase", "2009");
            r.define("CoCgcCeiEstabelecimento", inscricaoVinculos);
            r.define("NuPrefixoEstabelecimento", v.prefixo);
            r.define("CoPisPasepEmpregado", v.pis);
            r.define("DaAdmissaoEmpregado", v.admissao);
            r.define("NoEmpregado", v.nome);
            r.define("NuSequencialRegistro", std::to_string(100000 + ++seq).substr(1));
            r.define("InInscrEstabelecimento", "1");
            r.define("CoCgcVinculado", "00000000000000");
            r.define("CoVinculo", v.coVinculo);
            r.define("TxtVinculo", "TEXTO " + v.coVinculo);
            r.define("CoCbo", "252105");
            vinc.insere(r);
        }
        t.confirma();
    }

    void esvazia() {
        banco().executa("DELETE FROM BD8EMP");
        banco().executa("DELETE FROM BD8VINC");
    }

    // Every row of a table, every column, in key order.
    std::vector<std::vector<std::string>> conteudo(const std::string& tabela) {
        std::vector<std::vector<std::string>> r;
        store::Tabela t = banco().abre(tabela);
        auto c = t.percorre();
        while (c.proximo()) {
            std::vector<std::string> linha;
            for (size_t i = 0; i < c.registro().tamanho(); ++i) linha.push_back(c.registro().valor(i));
            r.push_back(linha);
        }
        return r;
    }
    std::vector<std::vector<std::string>> tudo() {
        auto e = conteudo("BD8EMP");
        auto v = conteudo("BD8VINC");
        e.insert(e.end(), v.begin(), v.end());
        return e;
    }

    // Names of the bonds of an establishment, in key order.
    std::vector<std::string> nomes(const manutencao::ChaveEstabelecimento& k) {
        std::vector<std::string> r;
        store::Tabela t = banco().abre("BD8VINC");
        auto c = t.percorre(k.chave());
        while (c.proximo()) r.push_back(c.registro()["NoEmpregado"]);
        return r;
    }

    std::optional<store::Registro> estabelecimento(const manutencao::ChaveEstabelecimento& k) {
        store::Tabela t = banco().abre("BD8EMP");
        return t.busca(k.chave());
    }
};

} // namespace tevora::teste

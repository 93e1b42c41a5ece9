/*
 * Each record starts as a blank fixed-width string whose fields are filled through the loaded
 * layout's slots, after conversion to CP1252. Every random choice comes from one mt19937_64 seeded
 * in the constructor, so the same seed, layout and tables give the same file. gera calls
 * cabecalho, then estabelecimento and registroEstabelecimento for each establishment, vinculo for
 * each bond, and finally fechamento. pisUsados_ lasts for the object's life, so a second gera on
 * the same object keeps PIS numbers distinct from the first file's.
 */
#pragma once
// Writes large, structurally valid declaration files of base year 2009 for the benchmarks and
// for trying the analyser by hand: establishments with and without employees, inscriptions,
// PIS/PASEP and CPF numbers with valid check digits, and codes taken from the reference
// tables when a data folder holds them (known real codes otherwise). Deterministic for a seed.

#include "fileformat/Cp1252.h"
#include "fileformat/Layout.h"
#include "store/Referencias.h"
#include "support/gerador/CodigosReferencia.h"
#include "support/gerador/Digitos.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace tevora::gerador {

class GeradorDeclaracao {
public:
    struct Totais {
        // registros is the last sequence number written, so it includes the header and closing
        // records.
        long estabelecimentos = 0, semEmpregados = 0, vinculos = 0, registros = 0;
    };

    // referencias may be null; CodigosReferencia then uses its built-in codes and municipalities.
    explicit GeradorDeclaracao(const store::Referencias* referencias, std::uint64_t semente = 2009)
        : codigos_(referencias), sorte_(semente) {
        fileformat::CarregaLayoutAtual(layout_);
    }

    // Writes a file of `vinculos` bonds, with CR LF after every record.
    Totais gera(long vinculos, std::ostream& out);

private:
    using Z = fileformat::TArquivoKivoTipoZero;
    using U = fileformat::TArquivoKivoTipoUm;
    using D = fileformat::TArquivoKivoTipoDois;
    using C = fileformat::TArquivoKivoTipoNove;

    // municipio points into codigos_.municipios, which is filled once in CodigosReferencia's
    // constructor and not changed afterwards.
    struct Estabelecimento {
        std::string inscricao;
        const Municipio* municipio;
        bool semEmpregados;
    };

    // Returns a value in 0..n-1; n must be positive.
    long sorteia(long n) { return static_cast<long>(sorte_() % static_cast<std::uint64_t>(n)); }
    std::string digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + sorteia(10));
        return s;
    }
    // `v` in `largura` digits, zeros on the left (wider when it needs more).
    static std::string zeros(long v, int largura) {
        // Negative values use printf's zero padding, which puts the sign first: zeros(-5, 4) gives
        // "-005". Positive ones are padded by hand: zeros(7, 6) gives "000007", and zeros(1234567,
        // 6) stays seven digits.
        if (v < 0) {
            char b[48];
            std::snprintf(b, sizeof b, "%0*ld", largura, v);
            return b;
        }
        std::string r = std::to_string(v);
        if (r.size() < static_cast<size_t>(largura)) r.insert(0, static_cast<size_t>(largura) - r.size(), '0');
        return r;
    }
    // Draws one element with sorteia; v must not be empty.
    template <class T> const T& um(const std::vector<T>& v) {
        return v[static_cast<size_t>(sorteia(static_cast<long>(v.size())))];
    }

    // Bases step by 37 from 31000000 with branch 0001, so distinct indexes give distinct numbers;
    // e.g. i=2 gives 310000740001 followed by its two check digits.
    std::string cnpj(long i) { return comDigitosCnpj(zeros(31000000 + i * 37, 8) + "0001"); }
    std::string pis() {
        // Not 109-119, 167, 168, 267, 268: those ranges belong to bonds 35 and 80 only.
        static const char* const inicios[] = {"12", "13", "14", "15", "20", "21"};
        for (;;) {
            // Ten digits: a two-digit prefix and 8 random ones. A draw that comDigitoPis refuses
            // (empty result), or one already used, is drawn again.
            std::string p = comDigitoPis(std::string(inicios[sorteia(6)]) + digitos(8));
            // One PIS is one person: a number drawn twice would be the same worker with another name.
            if (!p.empty() && pisUsados_.insert(p).second) return p;
        }
    }
    std::string cpf() {
        for (;;) {
            std::string n = digitos(9);
            // Nine equal digits, such as 111111111, are drawn again; any other base gets its two
            // check digits.
            if (n.find_first_not_of(n[0]) != std::string::npos) return comDigitosCpf(n);
        }
    }
    std::string data(int dia, int mes, int ano) { return zeros(dia, 2) + zeros(mes, 2) + zeros(ano, 4); }

    // --- records ----------------------------------------------------------------------------------

    std::string novo(char tipo, const std::string& inscricao) {
        // Columns 0-5 are left for the sequence number that gera writes, 6-19 take the
        // inscription, 20-21 "00" and 22 the record type; everything else stays blank until a slot
        // is filled.
        std::string r(fileformat::kTamanhoRegistro, ' ');
        r.replace(6, 14, inscricao);
        r.replace(20, 2, "00");
        r[22] = tipo;
        return r;
    }
    // The text is converted from UTF-8 to CP1252 before Coloca places it at the slot's position.
    template <class T> void poe(std::string& r, const T& tipo, int slot, const std::string& v) {
        fileformat::Coloca(r, tipo[slot], fileformat::utf8ParaCp1252(v));
    }

    std::string cabecalho(const std::string& inscricao) {
        std::string r = novo('0', inscricao);
        const auto& z = layout_.zero;
        // The responsible party's address uses the first municipality, which always exists because
        // the list falls back to the built-in one.
        const Municipio& m = codigos_.municipios.front();
        poe(r, z, Z::InReciboParaRespArquivo, "1");
        poe(r, z, Z::CoCgcCeiResponsavel, inscricao);
        poe(r, z, Z::InInscrResponsavel, "1");
        poe(r, z, Z::NoResponsavelArquivo, "ESCRITORIO CONTABIL MODELO LTDA");
        poe(r, z, Z::EdLogradouroRespArquivo, "RUA DAS PALMEIRAS");
        poe(r, z, Z::NuLogradouroRespArquivo, "000120");
        poe(r, z, Z::NoBairroRespArquivo, "CENTRO");
        poe(r, z, Z::CoCepRespArquivo, m.cep);
        poe(r, z, Z::CoMunicipioRespArquivo, m.codigo);
        poe(r, z, Z::NoMunicipioRespArquivo, m.nome);
        poe(r, z, Z::SgUfRespArquivo, m.uf);
        poe(r, z, Z::NuFoneDDD, m.ddd);
        poe(r, z, Z::NuFoneAssinante, "3" + digitos(7));
        poe(r, z, Z::InRetificacao, "2");
        poe(r, z, Z::DaRetificacao, "00000000");
        poe(r, z, Z::DaGeracao, "15012010");
        poe(r, z, Z::TxEMailRespArquivo, "CONTATO@CONTABILMODELO.COM.BR");
        poe(r, z, Z::NoResponsavelDeclaracao, "ANA MARIA PEREIRA");
        poe(r, z, Z::CoCpfResponsavel, cpf());
        poe(r, z, Z::CoCrea, "000000000000");
        poe(r, z, Z::DaNascimentoRespArquivo, "12041970");
        // These two values are written straight into fixed columns rather than through a layout
        // slot.
        r.replace(356, 4, "0550");
        r.replace(391, 7, "V0100A ");
        return r;
    }

    Estabelecimento estabelecimento(long i, bool semEmpregados) {
        // The municipality is drawn once here and reused by the establishment record and by every
        // bond's work municipality.
        return {cnpj(i), &um(codigos_.municipios), semEmpregados};
    }

    std::string registroEstabelecimento(const Estabelecimento& e) {
        static const std::vector<std::string> nomes = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS",  "PEREIRA",
                                                       "COSTA", "LIMA",  "ALMEIDA",  "RIBEIRO", "MARTINS"};
        static const std::vector<std::string> ramos = {"COMERCIO", "SERVICOS", "TRANSPORTES", "ALIMENTOS",
                                                       "CONSTRUCOES"};
        std::string r = novo('1', e.inscricao);
        const auto& u = layout_.um;
        const Municipio& m = *e.municipio;
        poe(r, u, U::NoRazaoEstabelecimento, um(nomes) + " E " + um(nomes) + " " + um(ramos) + " LTDA");
        poe(r, u, U::EdEstabelecimento, "AVENIDA " + um(nomes));
        poe(r, u, U::NuEnderecoEstabelecimento, zeros(1 + sorteia(2000), 6));
        poe(r, u, U::NoBairroEstabelecimento, "CENTRO");
        poe(r, u, U::CoCepEstabelecimento, m.cep);
        poe(r, u, U::CoMunicipio, m.codigo);
        poe(r, u, U::NoMunicEstabelecimento, m.nome);
        poe(r, u, U::SgUf, m.uf);
        poe(r, u, U::NuDDD, m.ddd);
        poe(r, u, U::NuTelefone, "3" + digitos(7));
        poe(r, u, U::TxEmailEstabelecimento, "RH@EMPRESA" + e.inscricao.substr(0, 8) + ".COM.BR");
        poe(r, u, U::CoCnae2, um(codigos_.cnae));
        poe(r, u, U::CoNaturezaJuridica, um(codigos_.natureza));
        poe(r, u, U::NuProprietEstabelecimento, "02");
        poe(r, u, U::MeDataBase, "05");
        poe(r, u, U::InInscrEstabelecimento, "1");
        poe(r, u, U::InKivoNegEstabelecimento, e.semEmpregados ? "1" : "0");
        poe(r, u, U::CoCgcVinculado, "000000000000");
        poe(r, u, U::AnBase, "2009");
        // One draw sets both size and Simples option, so they always come paired as 1/1 or 3/2.
        bool simples = sorteia(2) == 0;
        poe(r, u, U::InPorte, simples ? "1" : "3");
        poe(r, u, U::InOptanteSimples, simples ? "1" : "2");
        poe(r, u, U::InParticipaPAT, "2");
        // Every slot in these two ranges gets its layout's empty-value text; the loops depend on
        // the slot constants being consecutive in that order.
        for (int s = U::NuVinculoPatMenor5; s <= U::DaEncerramentoAtividade; ++s) poe(r, u, s, u[s].seVazio);
        for (int s = U::CoCNPJAssociativa; s <= U::VaGlobalConfederativa; ++s) poe(r, u, s, u[s].seVazio);
        poe(r, u, U::InAtividadeAnoBase, "1");
        poe(r, u, U::InCentralizada, "2");
        poe(r, u, U::CoCNPJCentralizada, u[U::CoCNPJCentralizada].seVazio);
        poe(r, u, U::InSindicalizada, "2");
        return r;
    }

    std::string vinculo(const Estabelecimento& e) {
        static const std::vector<std::string> nomes = {"MARIA",  "JOSE",  "ANA",   "JOAO",  "ANTONIO", "FRANCISCA",
                                                       "CARLOS", "PAULO", "LUCIA", "PEDRO", "MARCOS",  "JULIANA"};
        static const std::vector<std::string> sobrenomes = {"SILVA",    "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES",
                                                            "FERREIRA", "ALVES",  "PEREIRA",  "GOMES", "BARBOSA"};
        std::string r = novo('2', e.inscricao);
        const auto& d = layout_.dois;
        // Birth year falls between 1955 and 1989.
        int nascimento = 1955 + static_cast<int>(sorteia(35));
        // Admission is at the latest of 1995 and age 18, plus 0-14 years, capped at 2009; born
        // 1985 gives max(1995, 2003) + up to 14, capped at 2009.
        int anoAdmissao = std::min(2009, std::max(1995, nascimento + 18) + static_cast<int>(sorteia(15)));
        int mesAdmissao = 1 + static_cast<int>(sorteia(12));
        // Only bonds admitted before 2009 can be dismissed, in about one draw in twelve, and the
        // month is 1-11, so December is never one.
        bool desligado = anoAdmissao < 2009 && sorteia(12) == 0;
        int mesDesligamento = desligado ? 1 + static_cast<int>(sorteia(11)) : 0;
        // Contractual salary ranges from 46500 to 446499 and is written in nine digits.
        long salario = 46500 + sorteia(400000);

        poe(r, d, D::CoPisPasepEmpregado, pis());
        poe(r, d, D::NoEmpregado, um(nomes) + " " + um(sobrenomes) + " " + um(sobrenomes));
        poe(r, d, D::DaNascimentoEmpregado,
            data(1 + static_cast<int>(sorteia(28)), 1 + static_cast<int>(sorteia(12)), nascimento));
        poe(r, d, D::CoNacionalidade, "10");
        poe(r, d, D::AnChegadaEmpregado, "0000");
        poe(r, d, D::CoInstrucao, um(codigos_.instrucao));
        poe(r, d, D::CoCpfEmpregado, cpf());
        poe(r, d, D::NuCartTrabEmpregado, zeros(1 + sorteia(9999999), 8));
        poe(r, d, D::SeCartTrabEmpregado, zeros(1 + sorteia(999), 5));
        poe(r, d, D::DaAdmissaoEmpregado, data(1 + static_cast<int>(sorteia(28)), mesAdmissao, anoAdmissao));
        poe(r, d, D::CoTipoAdmissao, um(codigos_.admissao));
        poe(r, d, D::VaSalContratualEmpregado, zeros(salario, 9));
        poe(r, d, D::CoTipoSalarioContratual, um(codigos_.salario));
        poe(r, d, D::HoSemanaisEmpregado, sorteia(3) == 0 ? "40" : "44");
        poe(r, d, D::CoCbo, um(codigos_.cbo));
        poe(r, d, D::CoVinculo, um(codigos_.vinculo));
        std::string causa = desligado ? um(codigos_.desligamento) : "00";
        poe(r, d, D::CoCausaDesligamento, causa);
        poe(r, d, D::DaDesligamentoEmpregado,
            desligado ? data(1 + static_cast<int>(sorteia(28)), mesDesligamento, 0).substr(0, 4) : "0000");
        // Pay runs from the admission month (January unless admitted in 2009) to the dismissal
        // month or December, with zeros elsewhere; admitted March 2009 and not dismissed, months
        // 3-12 carry the salary.
        int primeiroMes = anoAdmissao == 2009 ? mesAdmissao : 1;
        int ultimoMes = desligado ? mesDesligamento : 12;
        for (int mes = 1; mes <= 12; ++mes)
            poe(r, d, D::VaJaneiroEmpregado + mes - 1, zeros(mes >= primeiroMes && mes <= ultimoMes ? salario : 0, 9));
        if (desligado) {
            poe(r, d, D::Va13AdiantamentoEmpregado, zeros(0, 9));
            poe(r, d, D::Me13AdiantamentoEmpregado, "00");
            // A dismissed bond was admitted before 2009, so its months run 1..mesDesligamento. The
            // whole 13th is paid in that month; salary 120000 dismissed in month 6 gives 60000.
            poe(r, d, D::Va13ParcelaFinalEmpregado, zeros(salario * mesDesligamento / 12, 9));
            poe(r, d, D::Me13ParcelaFinalEmpregado, zeros(mesDesligamento, 2));
        } else if (primeiroMes == 12) {
            // Admitted in December: no advance can come before the admission month.
            poe(r, d, D::Va13AdiantamentoEmpregado, zeros(0, 9));
            poe(r, d, D::Me13AdiantamentoEmpregado, "00");
            poe(r, d, D::Va13ParcelaFinalEmpregado, zeros(salario / 12, 9));
            poe(r, d, D::Me13ParcelaFinalEmpregado, "12");
        } else {
            // The 13th of salary*meses/12 is split into a half advance in month 11 and the rest in
            // month 12, so both parts sum exactly despite integer division. For salary 100001 over
            // 10 months that is 41667 and 83334-41667=41667.
            long meses = ultimoMes - primeiroMes + 1;
            poe(r, d, D::Va13AdiantamentoEmpregado, zeros(salario * meses / 24, 9));
            poe(r, d, D::Me13AdiantamentoEmpregado, "11");
            poe(r, d, D::Va13ParcelaFinalEmpregado, zeros(salario * meses / 12 - salario * meses / 24, 9));
            poe(r, d, D::Me13ParcelaFinalEmpregado, "12");
        }
        poe(r, d, D::CoTipoRaca, um(codigos_.raca));
        poe(r, d, D::InDeficienteFisico, "2");
        poe(r, d, D::CoDeficienteFisico, "0");
        poe(r, d, D::InAlvaraEmpregado, "2");
        // Notice pay is written only for dismissals with cause "11"; every other bond gets zeros.
        poe(r, d, D::VaAvisoPrevioEmpregado, zeros(desligado && causa == "11" ? salario : 0, 9));
        poe(r, d, D::InSexo, sorteia(2) == 0 ? "1" : "2");
        for (int s : {D::CoMotivoPrimAfas, D::CoMotivoSeguAfas, D::CoMotivoTercAfas}) poe(r, d, s, "00");
        for (int s = D::DaInicioprimeiroAfas; s <= D::DaFinalTerceiroAfas; ++s)
            if (d[s].tamanho == 4) poe(r, d, s, "0000");
        poe(r, d, D::QtDiasAfas, "000");
        for (int s = D::VaGlobalFerias; s <= D::VaGlobalConfederativa; ++s)
            poe(r, d, s, std::string(static_cast<size_t>(d[s].tamanho), '0'));
        poe(r, d, D::CoMunicipioTrabalho, e.municipio->codigo);
        for (int s = D::HoTrabalhadasJaneiro; s <= D::HoTrabalhadasDezembro; ++s) poe(r, d, s, "000");
        poe(r, d, D::InSindicalizadoVinculo, "2");
        return r;
    }

    std::string fechamento(const std::string& inscricao, long tipo1, long tipo2) {
        std::string r = novo('9', inscricao);
        const auto& c = layout_.nove;
        // Both counts fit six digits, since gera refuses sizes whose total record count passes
        // 999999.
        poe(r, c, C::TotalTipoUm, zeros(tipo1, 6));
        poe(r, c, C::TotalTipoDois, zeros(tipo2, 6));
        poe(r, c, C::Estatistica, "01");
        return r;
    }

    // layout_ is filled by CarregaLayoutAtual in the constructor body, before any record is built.
    CodigosReferencia codigos_;
    std::mt19937_64 sorte_;
    std::unordered_set<std::string> pisUsados_;
    fileformat::LayoutKivo layout_;
};

} // namespace tevora::gerador

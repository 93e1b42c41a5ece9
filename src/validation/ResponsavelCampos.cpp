#include "validation/ResponsavelCampos.h"

#include "base/Constantes.h"
#include "validation/CriticaKivo.h"
#include "validation/Empregado.h"
#include "validation/Endereco.h"
#include "validation/Inscricoes.h"
#include "validation/Responsavel.h"
#include "validation/Telefone.h"
#include "validation/Textos.h"

namespace tevora::validacao {

using C = CampoResponsavel;

namespace {

RecusaResponsavel recusa(const Codigo& c, C campo) { return {c, campo, false}; }

// A validator that trims: its refusal, or the trimmed text written back.
RecusaResponsavel comTexto(const CodigoTexto& ct, store::Registro& r, const char* coluna, C campo) {
    if (ct.codigo != kValido) return recusa(ct.codigo, campo);
    r.define(coluna, ct.texto);
    return {};
}

} // namespace

RegrasResponsavel::RegrasResponsavel(const store::Referencias& refs)
    : refs_(refs), raizes_(CarregaRaizesProtegidas(refs)) {}

RecusaResponsavel RegrasResponsavel::municipio(store::Registro& r, bool comAviso) const {
    const std::string mun = r["CoMunicipioRespArquivo"];
    if (Vazio(mun)) {
        r.define("NoMunicipioRespArquivo", "");
        r.define("SgUfRespArquivo", "");
        return recusa(ValidaMunicipio(mun, refs_), C::Municipio);
    }
    auto a = TCriticaKivo(refs_).Avalia(mun, r["CoCepRespArquivo"]);
    r.define("NoMunicipioRespArquivo", a.municipio);
    r.define("SgUfRespArquivo", a.uf);
    using S = TCriticaKivo::Status;
    if (a.status == S::MunicipioRecusado) return recusa(a.codigo, C::Municipio);
    if (a.status == S::CepForaDoMunicipio || a.status == S::CepForaDoEstado) return recusa(a.codigo, C::Cep);
    if (comAviso) {
        Codigo d = ValidaDddUf(r["NuFoneDDD"], mun.substr(0, 2));
        if (d != kValido) return {d, C::Ddd, true};
    }
    return {};
}

RecusaResponsavel RegrasResponsavel::regra(C campo, store::Registro& r, bool naSaida) const {
    auto vazio = [&](const char* coluna) { return naSaida && Vazio(r[coluna]); };
    switch (campo) {
    case C::Tipo: return Vazio(r["InInscrResponsavel"]) ? recusa("0049", C::Tipo) : RecusaResponsavel{};
    case C::Inscricao: {
        if (Vazio(r["InInscrResponsavel"])) return recusa("0049", C::Tipo);
        return recusa(ValidaInscricaoResponsavel(r["CoCgcCeiResponsavel"], r["InInscrResponsavel"]), C::Inscricao);
    }
    case C::Nome:
        if (vazio("NoResponsavelArquivo")) return {};
        return comTexto(ValidaRazaoSocial(r["NoResponsavelArquivo"], r["CoCgcCeiResponsavel"], raizes_), r,
                        "NoResponsavelArquivo", C::Nome);
    case C::Logradouro:
        if (vazio("EdLogradouroRespArquivo")) return {};
        return comTexto(ValidaLogradouro(r["EdLogradouroRespArquivo"]), r, "EdLogradouroRespArquivo", C::Logradouro);
    case C::Numero: {
        std::string n = Apara(r["NuLogradouroRespArquivo"]);
        return recusa(ValidaNumeroEndereco(n.empty() ? n : ZerosEsquerda(n, 6)), C::Numero);
    }
    case C::Complemento: {
        if (!vazio("TxComplementoRespArquivo")) {
            auto c = comTexto(ValidaComplemento(r["TxComplementoRespArquivo"]), r, "TxComplementoRespArquivo",
                              C::Complemento);
            if (!c.aceita()) return c;
        }
        std::string n = Apara(r["NuLogradouroRespArquivo"]);
        return recusa(ValidaNumeroComComplemento(n.empty() ? n : ZerosEsquerda(n, 6), r["TxComplementoRespArquivo"]),
                      C::Complemento);
    }
    case C::Bairro: return comTexto(ValidaBairro(r["NoBairroRespArquivo"]), r, "NoBairroRespArquivo", C::Bairro);
    case C::Cep:
        if (vazio("CoCepRespArquivo")) return {};
        return recusa(ValidaCep(r["CoCepRespArquivo"]), C::Cep);
    case C::Municipio: return municipio(r, naSaida);
    case C::Ddd: {
        auto d = recusa(ValidaDdd(r["NuFoneDDD"]), C::Ddd);
        if (!d.aceita() || !naSaida) return d;
        Codigo u = ValidaDddUf(r["NuFoneDDD"], r["CoMunicipioRespArquivo"].substr(0, 2));
        return u == kValido ? RecusaResponsavel{} : RecusaResponsavel{u, C::Ddd, true};
    }
    case C::Telefone: {
        auto t = recusa(ValidaTelefone(Apara(r["NuFoneAssinante"])), C::Telefone);
        if (!t.aceita()) return t;
        Codigo dt = ValidaDddTelefone(Apara(r["NuFoneDDD"]), Apara(r["NuFoneAssinante"]));
        // Both "only one given" and "neither given" are shown as the first, on the telephone.
        return dt == kValido ? RecusaResponsavel{} : recusa("3101", C::Telefone);
    }
    case C::Email: return comTexto(ValidaEmail(r["TxEMailRespArquivo"]), r, "TxEMailRespArquivo", C::Email);
    case C::NomeContato:
        if (vazio("NoResponsavelDeclaracao")) return {};
        return comTexto(ValidaNomeContato(r["NoResponsavelDeclaracao"]), r, "NoResponsavelDeclaracao", C::NomeContato);
    case C::Cpf:
        if (vazio("CoCpfResponsavel")) return {};
        return recusa(ValidaCpfResponsavel(r["CoCpfResponsavel"]), C::Cpf);
    case C::Nascimento: {
        if (vazio("DaNascimentoRespArquivo")) return {};
        Codigo n = ValidaNascimento(r["DaNascimentoRespArquivo"]);
        if (n == kValido) n = ValidaIdadeResponsavel(r["DaNascimentoRespArquivo"], kAnoBase);
        return recusa(n, C::Nascimento);
    }
    }
    return {};
}

RecusaResponsavel RegrasResponsavel::saida(C campo, store::Registro& r) const { return regra(campo, r, true); }

RecusaResponsavel RegrasResponsavel::todas(store::Registro& r) const {
    static const C ordem[] = {C::Inscricao, C::Nome,        C::Ddd,    C::Telefone, C::Logradouro,
                              C::Numero,    C::Complemento, C::Bairro, C::Cep,      C::Municipio,
                              C::Email,     C::NomeContato, C::Cpf};
    for (C c : ordem) {
        auto x = regra(c, r, false);
        if (!x.aceita()) return x;
    }
    Codigo ci = ValidaCpfContraInscricao(r["CoCgcCeiResponsavel"], r["CoCpfResponsavel"], r["InInscrResponsavel"]);
    if (ci != kValido) return recusa(ci, C::Cpf);
    for (C c : {C::NomeContato, C::Nascimento}) {
        auto x = regra(c, r, false);
        if (!x.aceita()) return x;
    }
    return {};
}

void PreparaResponsavelParaGravar(store::Registro& r) {
    std::string n = Apara(r["NuLogradouroRespArquivo"]);
    if (!n.empty() && n.size() < 6) n = ZerosEsquerda(n, 6);
    r.define("NuLogradouroRespArquivo", n);
    r.define("NuFoneDDD", Apara(r["NuFoneDDD"]));
    r.define("NuFoneAssinante", Apara(r["NuFoneAssinante"]));
}

std::string NumeroExibido(std::string_view numero) {
    std::string n = Apara(numero);
    if (!n.empty() && SoDigitos(n)) n = TiraZerosEsquerda(n);
    return n;
}

} // namespace tevora::validacao

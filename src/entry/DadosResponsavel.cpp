/*
 * Judges the responsible party's fields and maps them between the BD8RESP row and the screen.
 * critica checks one field, calls a routine from validation/, and on success may write a
 * normalised value back into CamposResponsavel; a refusal names the field that gets the focus.
 * emOrdem runs a list of fields with saindo false and stops at the first refusal, adding the
 * CPF-against-inscription check; criticaTudo and criticaGravacao differ only in their order.
 * Carrega and Descarrega convert between stored columns and screen fields. LeResponsavel and
 * GravaResponsavel work on the table's single row and close every table afterwards.
 */
#include "entry/DadosResponsavel.h"

#include "store/Tabela.h"
#include "validation/CriticaKivo.h"
#include "validation/Empregado.h"
#include "validation/Endereco.h"
#include "validation/Inscricoes.h"
#include "validation/Responsavel.h"
#include "validation/Telefone.h"
#include "validation/Textos.h"

namespace tevora::entrada {

using namespace validacao;
using C = CampoResponsavel;

namespace {

// A refusal is never a warning, so aceito() is false whenever the code is not kValido.
CriticaResponsavel Recusa(const Codigo& codigo, C foco) { return {codigo, foco, false}; }
CriticaResponsavel Aceita() { return {}; }

// A check that also hands back the text to show: stored back only when it passes.
CriticaResponsavel ComTexto(const CodigoTexto& r, std::string& campo, C foco) {
    if (r.codigo != kValido) return Recusa(r.codigo, foco);
    campo = r.texto;
    return Aceita();
}

} // namespace

// refs_ is a reference, so the Referencias must outlive these rules. The protected roots are
// loaded once, here.
RegrasResponsavel::RegrasResponsavel(const store::Referencias& refs, int anoBase)
    : refs_(refs), anoBase_(anoBase), raizes_(CarregaRaizesProtegidas(refs)) {}

CriticaResponsavel RegrasResponsavel::inscricao(CamposResponsavel& c, bool saindo) const {
    // A blank type is refused before the number is looked at, and the focus goes back to the type.
    if (Apara(c.tipo).empty()) return Recusa("0049", C::Tipo);
    AvaliacaoInscricao a = AvaliaInscricaoResponsavel(c.inscricao, c.tipo);
    if (a.codigo != kValido && !a.voltaAoTipo) return Recusa(a.codigo, C::Inscricao);
    // The stored form and the mask are kept even when the evaluation sends the user back to the
    // type.
    c.inscricao14 = a.valor;
    c.mascaraInscricao = a.mascara;
    if (a.voltaAoTipo) return Recusa(a.codigo, C::Tipo);
    // The type is rewritten from the kind the number was recognised as: CNPJ gives "1", CEI gives
    // "3", any other kind gives "4".
    c.tipo = a.especie == "CNPJ" ? "1" : a.especie == "CEI" ? "3" : "4";
    // Leaving the number fills the CPF box; Ok judges the two as the user left them.
    if (saindo && a.especie == "CPF") c.cpf = Apara(c.inscricao);
    return Aceita();
}

CriticaResponsavel RegrasResponsavel::municipio(CamposResponsavel& c, bool saindo) const {
    // A blank municipality empties its name and state both when leaving and under the Ok button;
    // only the latter refuses.
    if (Vazio(c.municipio)) {
        c.nomeMunicipio.clear();
        c.uf.clear();
        // Left blank it only empties name and state; the file cannot go without it.
        return saindo ? Aceita() : Recusa(ValidaMunicipio(c.municipio, refs_), C::Municipio);
    }
    // The municipality is judged together with the CEP.
    auto r = TCriticaKivo(refs_).Avalia(c.municipio, c.cep);
    using S = TCriticaKivo::Status;
    // Name and state are filled unless the municipality itself is refused, so a refused CEP still
    // shows them.
    if (r.status != S::MunicipioRecusado) {
        c.nomeMunicipio = r.municipio;
        c.uf = r.uf;
    }
    if (r.status == S::Valido || r.status == S::CepDoEstadoAceito) return Aceita();
    // A municipality refusal focuses the municipality; any other failing status focuses the CEP.
    return Recusa(r.codigo, r.status == S::MunicipioRecusado ? C::Municipio : C::Cep);
}

CriticaResponsavel RegrasResponsavel::critica(CampoResponsavel campo, CamposResponsavel& c, bool saindo) const {
    // As a field is left, these pass a blank value; the Ok button judges it.
    auto embranco = [saindo](const std::string& v) { return saindo && Vazio(v); };
    switch (campo) {
    case C::Tipo: return Apara(c.tipo).empty() ? Recusa("0049", C::Tipo) : Aceita();
    case C::Inscricao:
        // A number left blank with a type chosen clears the stored inscription. With no type,
        // inscricao() refuses with "0049" on the type.
        if (saindo && Vazio(c.inscricao) && !Apara(c.tipo).empty()) {
            c.inscricao14.clear();
            return Aceita();
        }
        return inscricao(c, saindo);
    case C::Nome:
        if (embranco(c.nome)) return Aceita();
        // The name is judged against inscricao14 and the protected roots, so it depends on the
        // inscription check having run.
        return ComTexto(ValidaRazaoSocial(Apara(c.nome), c.inscricao14, raizes_), c.nome, C::Nome);
    case C::Logradouro:
        if (embranco(c.logradouro)) return Aceita();
        return ComTexto(ValidaLogradouro(c.logradouro), c.logradouro, C::Logradouro);
    case C::Numero: {
        // The number has no blank pass. It is checked zero-filled to 6 and then shown without
        // leading zeros, so "0012" becomes "12".
        if (auto k = ValidaNumeroEndereco(ZerosEsquerda(Apara(c.numero), 6)); k != kValido) return Recusa(k, C::Numero);
        c.numero = Vazio(c.numero) ? std::string() : TiraZerosEsquerda(Apara(c.numero));
        return Aceita();
    }
    case C::Complemento: {
        if (embranco(c.complemento)) return Aceita();
        if (auto r = ComTexto(ValidaComplemento(c.complemento), c.complemento, C::Complemento); !r.aceito()) return r;
        // The complement is judged alone first, then together with the number.
        auto k = ValidaNumeroComComplemento(ZerosEsquerda(Apara(c.numero), 6), c.complemento);
        return k == kValido ? Aceita() : Recusa(k, C::Complemento);
    }
    // Bairro and Email have no blank pass either.
    case C::Bairro: return ComTexto(ValidaBairro(c.bairro), c.bairro, C::Bairro);
    case C::Cep:
        if (embranco(c.cep)) return Aceita();
        if (auto k = ValidaCep(c.cep); k != kValido) return Recusa(k, C::Cep);
        return Aceita();
    case C::Municipio: return municipio(c, saindo);
    case C::Ddd: {
        c.ddd = Apara(c.ddd);
        if (auto k = ValidaDdd(c.ddd); k != kValido) return Recusa(k, C::Ddd);
        // Only a warning: the area code may be the company's, not the municipality's.
        if (auto k = ValidaDddUf(c.ddd, Trecho(c.municipio, 1, 2)); k != kValido) return {k, C::Ddd, true};
        return Aceita();
    }
    case C::Telefone: {
        c.telefone = Apara(c.telefone);
        if (auto k = ValidaTelefone(c.telefone); k != kValido) return Recusa(k, C::Telefone);
        // Any failure of the pair gives the fixed code "3101", whatever code ValidaDddTelefone
        // returned.
        if (ValidaDddTelefone(c.ddd, c.telefone) != kValido) return Recusa("3101", C::Telefone);
        return Aceita();
    }
    case C::Email: return ComTexto(ValidaEmail(c.email), c.email, C::Email);
    case C::NomeResponsavel:
        if (embranco(c.nomeResponsavel)) return Aceita();
        return ComTexto(ValidaNomeContato(c.nomeResponsavel), c.nomeResponsavel, C::NomeResponsavel);
    case C::Cpf:
        if (embranco(c.cpf)) return Aceita();
        if (auto k = ValidaCpfResponsavel(Apara(c.cpf)); k != kValido) return Recusa(k, C::Cpf);
        return Aceita();
    case C::Nascimento: {
        if (embranco(c.nascimento)) return Aceita();
        Codigo k = ValidaNascimento(c.nascimento);
        // The age is judged only once the date itself is valid.
        if (k == kValido) k = ValidaIdadeResponsavel(c.nascimento, anoBase_);
        return k == kValido ? Aceita() : Recusa(k, C::Nascimento);
    }
    }
    // Reached only by a value outside the listed fields, which passes.
    return Aceita();
}

CriticaResponsavel RegrasResponsavel::emOrdem(CamposResponsavel& c, std::initializer_list<C> ordem) const {
    for (C campo : ordem) {
        CriticaResponsavel r = critica(campo, c, false);
        // A warning is accepted, so it does not stop the run, and it is not returned either.
        if (!r.aceito()) return r;
        // The CPF against the inscription, once both are judged.
        if (campo == C::Cpf) {
            if (auto k = ValidaCpfContraInscricao(c.inscricao14, Apara(c.cpf), c.tipo); k != kValido)
                return Recusa(k, C::Cpf);
        }
    }
    return Aceita();
}

CriticaResponsavel RegrasResponsavel::criticaTudo(CamposResponsavel& c) const {
    return emOrdem(c, {C::Tipo, C::Inscricao, C::Nome, C::Logradouro, C::Numero, C::Complemento, C::Bairro, C::Cep,
                       C::Municipio, C::Ddd, C::Telefone, C::Email, C::NomeResponsavel, C::Cpf, C::Nascimento});
}

CriticaResponsavel RegrasResponsavel::criticaGravacao(CamposResponsavel& c) const {
    // In this order the phone fields come right after the name, and the contact name is judged
    // both before and after the CPF.
    return emOrdem(c, {C::Tipo, C::Inscricao, C::Nome, C::Ddd, C::Telefone, C::Logradouro, C::Numero, C::Complemento,
                       C::Bairro, C::Cep, C::Municipio, C::Email, C::NomeResponsavel, C::Cpf, C::NomeResponsavel,
                       C::Nascimento});
}

InscricaoExibida ExibeInscricaoResponsavel(const std::string& inscricao14, const std::string& tipo) {
    // For example, with type "3", 14 stored characters give their last 12 under the CEI mask. Any
    // type other than "1" or "3", including an empty one, gets the last 11 under the CPF mask.
    if (Vazio(inscricao14)) return {{}, {}};
    if (tipo == "1") return {inscricao14, kMascaraCnpj};
    if (tipo == "3") return {Trecho(inscricao14, 3, 12), kMascaraCei};
    return {Trecho(inscricao14, 4, 11), kMascaraCpf};
}

CamposResponsavel RegrasResponsavel::Carrega(const store::Registro& r) {
    CamposResponsavel c;
    c.tipo = r["InInscrResponsavel"];
    c.inscricao14 = r["CoCgcCeiResponsavel"];
    auto exibida = ExibeInscricaoResponsavel(c.inscricao14, c.tipo);
    c.inscricao = exibida.digitos;
    c.mascaraInscricao = exibida.mascara;
    c.nome = r["NoResponsavelArquivo"];
    c.logradouro = r["EdLogradouroRespArquivo"];
    // A stored "000045" is shown as "45"; a blank number stays empty.
    c.numero = Vazio(r["NuLogradouroRespArquivo"]) ? std::string() : TiraZerosEsquerda(r["NuLogradouroRespArquivo"]);
    c.complemento = r["TxComplementoRespArquivo"];
    c.bairro = r["NoBairroRespArquivo"];
    c.cep = r["CoCepRespArquivo"];
    c.municipio = r["CoMunicipioRespArquivo"];
    c.nomeMunicipio = r["NoMunicipioRespArquivo"];
    c.uf = r["SgUfRespArquivo"];
    c.ddd = r["NuFoneDDD"];
    c.telefone = r["NuFoneAssinante"];
    c.email = r["TxEMailRespArquivo"];
    c.cpf = r["CoCpfResponsavel"];
    c.nomeResponsavel = r["NoResponsavelDeclaracao"];
    c.nascimento = r["DaNascimentoRespArquivo"];
    return c;
}

void RegrasResponsavel::Descarrega(const CamposResponsavel& c, store::Registro& r) {
    r.define("InInscrResponsavel", c.tipo);
    r.define("CoCgcCeiResponsavel",
             c.inscricao14.empty() && !Vazio(c.inscricao) ? ZerosEsquerda(c.inscricao, 14) : c.inscricao14);
    r.define("NoResponsavelArquivo", c.nome);
    r.define("EdLogradouroRespArquivo", c.logradouro);
    const std::string numero = Apara(c.numero);
    // Numbers of six or more characters are stored as trimmed, without padding.
    r.define("NuLogradouroRespArquivo", numero.size() < 6 ? ZerosEsquerda(numero, 6) : numero);
    r.define("TxComplementoRespArquivo", c.complemento);
    r.define("NoBairroRespArquivo", c.bairro);
    r.define("CoCepRespArquivo", c.cep);
    r.define("CoMunicipioRespArquivo", c.municipio);
    r.define("NoMunicipioRespArquivo", c.nomeMunicipio);
    r.define("SgUfRespArquivo", c.uf);
    r.define("NuFoneDDD", Apara(c.ddd));
    r.define("NuFoneAssinante", Apara(c.telefone));
    r.define("TxEMailRespArquivo", c.email);
    r.define("CoCpfResponsavel", Apara(c.cpf));
    r.define("NoResponsavelDeclaracao", c.nomeResponsavel);
    r.define("DaNascimentoRespArquivo", c.nascimento);
}

store::Registro LeResponsavel(store::Banco& banco) {
    store::Registro r;
    {
        store::Tabela t = banco.abre("BD8RESP");
        store::Cursor c = t.percorreNatural();
        r = c.proximo() ? c.registro() : t.novo();
    }
    banco.fechaTudo();
    return r;
}

void GravaResponsavel(store::Banco& banco, store::Registro& r) {
    {
        store::Tabela t = banco.abre("BD8RESP");
        // A rid of 0 marks a row never stored, which is inserted; any other rid is written over
        // its row.
        if (r.rid() == 0)
            t.insere(r);
        else
            t.grava(r);
    }
    banco.fechaTudo();
}

} // namespace tevora::entrada

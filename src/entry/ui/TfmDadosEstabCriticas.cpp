// The establishment screen: the checks of the top, the address and the economic pages, each a
// call into the validators, registered in the order Ok runs them.

#include "entry/ui/TfmDadosEstab.h"
#include "validation/CriticaKivo.h"
#include "validation/Endereco.h"
#include "validation/Estabelecimento.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Inscricoes.h"
#include "validation/Mensagens.h"
#include "validation/Telefone.h"
#include "validation/Textos.h"

namespace tevora::ui {

using namespace validacao;

// kValido accepts; any other code refuses with focus on foco.
ResultadoCritica TfmDadosEstab::recusa(const std::string& codigo, QWidget* foco) {
    return codigo == kValido ? ResultadoCritica::ok() : ResultadoCritica::recusa(codigo, foco);
}

void TfmDadosEstab::aviso(const std::string& codigo) { criticas_->avisa(codigo); }

// Creates criticas_ and registers the checks. The saida helper wraps a check so that leaving an
// empty field passes, while ok registers the plain check for Ok only, so an empty required field
// is still caught there. Registrations with no moment given get the CriticasSaida default.
void TfmDadosEstab::ligaCriticas() {
    criticas_ = new CriticasSaida(this, contexto_.ui, contexto_.referencias());
    // These buttons run every check themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{btCancelar_, btVinculos_, btOk_, btAjuda_}) criticas_->isenta(w);
    auto saida = [this](QWidget* campo, CampoTexto* texto, auto critica) {
        criticas_->registra(
            campo, [texto, critica] { return Vazio(texto->valor()) ? ResultadoCritica::ok() : critica(); },
            Momento::Saida);
    };
    auto ok = [this](QWidget* campo, auto critica) { criticas_->registra(campo, critica, Momento::Ok); };

    ok(mdInscricao_, [this] { return criticaInscricao(); });
    // Registered once for leaving and once for Ok, with the flag telling the two calls apart.
    criticas_->registra(
        meCeiVinc_, [this] { return criticaCeiVinculado(true); }, Momento::Saida);
    ok(meCeiVinc_, [this] { return criticaCeiVinculado(false); });
    criticas_->registra(deRazao_, [this] { return criticaRazao(); });
    criticas_->registra(deUsoEmpresa_, [this] { return criticaUsoEmpresa(); });
    criticas_->registra(
        deDataEncerramento_, [this] { return criticaEncerramento(true); }, Momento::Saida);
    ok(deDataEncerramento_, [this] { return criticaEncerramento(false); });

    saida(deLogradouro_, logradouro_, [this] { return criticaLogradouro(); });
    ok(deLogradouro_, [this] { return criticaLogradouro(); });
    saida(deNumero_, numero_, [this] { return criticaNumero(); });
    ok(deNumero_, [this] { return criticaNumero(); });
    criticas_->registra(deComplemento_, [this] { return criticaComplemento(); });
    criticas_->registra(deBairro_, [this] { return criticaBairro(); });
    saida(deCEP_, cep_, [this] { return criticaCep(); });
    ok(deCEP_, [this] { return criticaCep(); });
    criticas_->registra(
        deMunicipio_, [this] { return criticaMunicipio(true); }, Momento::Saida);
    ok(deMunicipio_, [this] { return criticaMunicipio(false); });
    saida(deDDD_, ddd_, [this] { return criticaDdd(true); });
    ok(deDDD_, [this] { return criticaDdd(false); });
    saida(deTelefone_, telefone_, [this] { return criticaTelefone(); });
    ok(deTelefone_, [this] { return criticaTelefone(); });
    criticas_->registra(deEmail_, [this] { return criticaEmail(); });

    saida(deCNAE_, cnae_, [this] { return criticaCnae(true); });
    ok(deCNAE_, [this] { return criticaCnae(false); });
    criticas_->registra(
        deNatJuridica_, [this] { return criticaNatureza(true); }, Momento::Saida);
    ok(deNatJuridica_, [this] { return criticaNatureza(false); });
    // Runs on Ok after the legal-nature check; it only shows warnings and always accepts.
    ok(deNatJuridica_, [this] { return criticaPrefixos(); });
    saida(deProprietarios_, proprietarios_, [this] { return criticaProprietarios(); });
    ok(deProprietarios_, [this] { return criticaProprietarios(); });
    criticas_->registra(deDataBase_, [this] { return criticaMesDataBase(); });
    ok(dgPorte_, [this] { return criticaPorte(); });
    ok(dgOptanteSimples_, [this] { return criticaSimples(); });
    ok(dgPat_, [this] { return criticaPat(); });
    criticas_->registra(dePATVincMaior5_, [this] { return criticaContagemPat(patMaior5_, false); });
    criticas_->registra(dePATVincMenor5_, [this] { return criticaContagemPat(patMenor5_, true); });
    ok(dgPat_, [this] { return criticaContagensContraPat(); });
    // Percentages 0 to 4 are checked one by one as they are left.
    for (int i = 0; i < 5; ++i)
        criticas_->registra(dePercentual_[i], [this, i] { return criticaPercentual(percentuais_[i]); });
    // After the last percentage, the six of them against the PAT answer.
    criticas_->registra(dePercentual_[5], [this] {
        auto r = criticaPercentual(percentuais_[5]);
        return r.aceito() ? criticaPercentuaisContraPat() : r;
    });
    ligaSindicais();

    // Where Tab goes from the controls that leave a page or skip the next one.
    saltos_[deEmail_] = [this] { return deCNAE_; };
    // From the month field Tab goes to the chosen size, or to the first size button.
    saltos_[deDataBase_] = [this]() -> QWidget* {
        QAbstractButton* b = grupoPorte_.checkedButton();
        return b ? b : rbPorte_[0];
    };
    // From a size button Tab skips Simples while that group is disabled.
    for (auto* b : rbPorte_)
        saltos_[b] = [this]() -> QWidget* {
            if (!dgOptanteSimples_->isEnabled()) return rbPatSim_;
            QAbstractButton* s = grupoSimples_.checkedButton();
            return s ? s : rbSimplesSim_;
        };
    for (auto* b : {rbSimplesSim_, rbSimplesNao_}) saltos_[b] = [this] { return rbPatSim_; };
    for (auto* b : {rbPatSim_, rbPatNao_}) saltos_[b] = [this] { return saiDoPat(); };
    saltos_[dePercentual_[5]] = [this]() -> QWidget* {
        QAbstractButton* b = grupoCentralizada_.checkedButton();
        return b ? b : rbCentralizadaSim_;
    };
}

// A refusal focuses rbCnpj_ when tipo() is "3" and rbCei_ otherwise.
ResultadoCritica TfmDadosEstab::criticaInscricao() {
    auto c = ValidaInscricaoTipoEstabelecimento(registro_["CoCgcCeiEstabelecimento"], tipo());
    return recusa(c, tipo() == "3" ? rbCnpj_ : rbCei_);
}

// The trimmed value is turned into 14 characters: empty or zeros gives 14 zeros, 14 or more
// characters are kept, and a shorter value is padded to 12 and prefixed with "00", e.g. "12345"
// gives "00000000012345".
std::string TfmDadosEstab::ceiVinculado14() const {
    std::string v = Apara(ceiVinc_->valor());
    if (VazioOuZeros(v)) return Zeros(14);
    return v.size() >= 14 ? v : "00" + ZerosEsquerda(v, 12);
}

// Empty or all-zero values are blanked and accepted. For tipo() "3" any value is cleared and
// refused with 0350, focused on Ok. Otherwise the 14-character form passes three checks in turn,
// the last against the employees answer.
ResultadoCritica TfmDadosEstab::criticaCeiVinculado(bool saida) {
    if (VazioOuZeros(ceiVinc_->valor())) {
        ceiVinc_->defineValor("");
        return ResultadoCritica::ok();
    }
    if (tipo() == "3") {
        ceiVinc_->defineValor("");
        return ResultadoCritica::recusa("0350", btOk_);
    }
    const std::string v14 = ceiVinculado14();
    if (auto c = ValidaCeiVinculado(v14); c != kValido) return recusa(c, meCeiVinc_);
    if (auto c = ValidaCeiVinculadoDeCei(tipo(), v14); c != kValido) return recusa(c, meCeiVinc_);
    if (auto c = ValidaDeclaracaoSemEmpregados(grKivo_->valor(), tipo(), v14); c != kValido)
        return recusa(c, botaoKivo());
    (void)saida;
    return ResultadoCritica::ok();
}

// The validator returns the text to keep, which is written back only when accepted.
ResultadoCritica TfmDadosEstab::criticaRazao() {
    auto r = ValidaRazaoSocial(Apara(razao_->valor()), registro_["CoCgcCeiEstabelecimento"], raizes_);
    if (r.codigo != kValido) return recusa(r.codigo, deRazao_);
    razao_->defineValor(r.texto);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaUsoEmpresa() { return recusa(ValidaTextoLivre(usoEmpresa_->valor()), nullptr); }

// A refusal focuses the checkbox while the date is read-only (closure unchecked), otherwise the
// date. On leaving, an early closure is confirmed; "Não" unchecks it and clears the date. The
// base-year label is refreshed whenever the check accepts.
ResultadoCritica TfmDadosEstab::criticaEncerramento(bool saida) {
    const std::string indicador = cbEncerramento_->isChecked() ? "1" : "2";
    const std::string anBase = contexto_.valores.anoBase;
    auto c = ValidaEncerramento(indicador, dataEncerramento_->valor(), anBase, false);
    if (c != kValido)
        return recusa(c,
                      deDataEncerramento_->isReadOnly() ? static_cast<QWidget*>(cbEncerramento_) : deDataEncerramento_);
    if (saida && entrada::EncerramentoAntecipado(indicador, dataEncerramento_->valor(), anBase)) {
        const std::string seguinte = std::to_string(Numero(anBase) + 1);
        const std::string pergunta = "Ao preencher este campo, você estará declarando a KIVO, ano-base " + seguinte +
                                     " antecipada. Esta opção deve ser utilizada somente " +
                                     "quando o estabelecimento está encerrando as atividades no exercício de " +
                                     seguinte + "." + "\n" + "Confirma o Encerramento?";
        if (contexto_.ui.mostra(TipoDialogo::Confirmacao, pergunta, {Botao::Sim, Botao::Nao}) == Botao::Sim) {
            contexto_.ui.mostra(TipoDialogo::Aviso,
                                "Não se esqueça de entregar também a declaração referente ao ano-base " + anBase);
        } else {
            cbEncerramento_->setChecked(false);
            habilitaDataEncerramento(false);
        }
    }
    atualizaAnoBase();
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaLogradouro() {
    auto r = ValidaLogradouro(logradouro_->valor());
    if (r.codigo != kValido) return recusa(r.codigo, deLogradouro_);
    logradouro_->defineValor(r.texto);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaNumero() {
    // Padded to six characters for the validator, then shown without zeros.
    const std::string n = ZerosEsquerda(Apara(numero_->valor()), 6);
    if (auto c = ValidaNumeroEndereco(n); c != kValido) return recusa(c, deNumero_);
    numero_->defineValor(entrada::NumeroSemZeros(n));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaComplemento() {
    auto r = ValidaComplemento(complemento_->valor());
    if (r.codigo != kValido) return recusa(r.codigo, deComplemento_);
    complemento_->defineValor(r.texto);
    // With the complement accepted, number and complement are checked together, and a refusal
    // focuses the number.
    return recusa(ValidaNumeroComComplemento(ZerosEsquerda(Apara(numero_->valor()), 6), r.texto), deNumero_);
}

ResultadoCritica TfmDadosEstab::criticaBairro() {
    auto r = ValidaBairro(bairro_->valor());
    if (r.codigo != kValido) return recusa(r.codigo, deBairro_);
    bairro_->defineValor(r.texto);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaCep() { return recusa(ValidaCep(cep_->valor()), deCEP_); }

// Leaving an empty code clears name and UF; on Ok an empty code still goes to TCriticaKivo. Name
// and UF from the evaluation are shown even on refusal, which focuses the municipality for
// MunicipioRecusado and the CEP otherwise.
ResultadoCritica TfmDadosEstab::criticaMunicipio(bool saida) {
    if (Vazio(municipio_->valor()) && saida) {
        nomeMunicipio_->defineValor("");
        siglaUf_->defineValor("");
        return ResultadoCritica::ok();
    }
    auto r = TCriticaKivo(contexto_.referencias()).Avalia(municipio_->valor(), cep_->valor());
    nomeMunicipio_->defineValor(r.municipio);
    siglaUf_->defineValor(r.uf);
    using S = TCriticaKivo::Status;
    if (r.status == S::Valido || r.status == S::CepDoEstadoAceito) return ResultadoCritica::ok();
    return recusa(r.codigo, r.status == S::MunicipioRecusado ? deMunicipio_ : deCEP_);
}

ResultadoCritica TfmDadosEstab::criticaDdd(bool saida) {
    if (auto c = ValidaDdd(ddd_->valor()); c != kValido) return recusa(c, deDDD_);
    // On leaving only, a DDD is compared with the first two characters of the municipality code,
    // as a warning.
    if (saida) aviso(ValidaDddUf(ddd_->valor(), municipio_->valor().substr(0, 2)));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaTelefone() {
    if (auto c = ValidaTelefone(telefone_->valor()); c != kValido) return recusa(c, deTelefone_);
    // A DDD and phone that do not fit together are refused with focus on the DDD.
    return recusa(ValidaDddTelefone(ddd_->valor(), telefone_->valor()), deDDD_);
}

ResultadoCritica TfmDadosEstab::criticaEmail() {
    auto r = ValidaEmail(email_->valor());
    if (r.codigo != kValido) return recusa(r.codigo, deEmail_);
    email_->defineValor(r.texto);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaCnae(bool saida) {
    const std::string cnae = cnae_->valor();
    // 0364 from the CNAE check is let through, and 0363 from the name check only warns, and only
    // on leaving; any other code refuses. The description is then shown and stored in registro_ as
    // TxtCnae.
    if (auto c = ValidaCnae(cnae, contexto_.referencias()); c != kValido && c != "0364") return recusa(c, deCNAE_);
    if (auto c = ValidaAtividadePorNome(cnae, Apara(razao_->valor())); c != kValido) {
        if (c != "0363") return recusa(c, deCNAE_);
        if (saida) aviso(c);
    }
    const std::string texto = contexto_.referencias().campo("TB8CNAE", cnae, "NoCnae");
    edTxCNAE_->setText(QString::fromStdString(texto));
    registro_.define("TxtCnae", texto);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaNatureza(bool saida) {
    const std::string natureza = natureza_->valor();
    // Leaving an empty code clears the description; on Ok an empty code is validated.
    if (saida && Vazio(natureza)) {
        edTxNatJuridica_->clear();
        return ResultadoCritica::ok();
    }
    if (auto c = ValidaNaturezaJuridica(natureza, contexto_.referencias()); c != kValido)
        return recusa(c, deNatJuridica_);
    const std::string texto = contexto_.referencias().campo("TB8NATJU", natureza, "NoNaturezaJuridica");
    edTxNatJuridica_->setText(QString::fromStdString(texto));
    registro_.define("TxtNatJur", texto);
    // The name-based warning is given only on leaving.
    if (saida) aviso(ValidaNaturezaPorNome(natureza, Apara(razao_->valor())));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaPrefixos() {
    auto avisos = entrada::AvisosEntrePrefixos(contexto_.banco(), chave_, tipo(), ceiVinculado14(),
                                               Apara(razao_->valor()), natureza_->valor(), cnae_->valor());
    for (const auto& a : avisos) contexto_.ui.mostra(TipoDialogo::Aviso, a);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaProprietarios() {
    // Padded to two characters for the validator, then shown without zeros.
    const std::string n = ZerosEsquerda(Apara(proprietarios_->valor()), 2);
    if (auto c = ValidaProprietarios(n); c != kValido) return recusa(c, deProprietarios_);
    proprietarios_->defineValor(entrada::NumeroSemZeros(n));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaMesDataBase() {
    // The month is stored padded, e.g. "3" becomes "03", and is also checked against the employees
    // answer.
    const std::string mes = ZerosEsquerda(Apara(mesDataBase_->valor()), 2);
    if (auto c = ValidaMesDataBase(mes); c != kValido) return recusa(c, deDataBase_);
    if (auto c = ValidaMesDataBaseComEmpregados(mes, grKivo_->valor()); c != kValido) return recusa(c, deDataBase_);
    mesDataBase_->defineValor(mes);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaPorte() { return recusa(ValidaPorte(grPorte_->valor()), rbPorte_[0]); }

// A disabled group passes; otherwise the answer is checked alone, then against the size.
ResultadoCritica TfmDadosEstab::criticaSimples() {
    if (!dgOptanteSimples_->isEnabled()) return ResultadoCritica::ok();
    if (auto c = ValidaOptanteSimples(grSimples_->valor()); c != kValido) return recusa(c, rbSimplesSim_);
    return recusa(ValidaPorteSimples(grSimples_->valor(), grPorte_->valor()), rbSimplesSim_);
}

ResultadoCritica TfmDadosEstab::criticaPat() { return recusa(ValidaParticipaPat(grPat_->valor()), rbPatSim_); }

ResultadoCritica TfmDadosEstab::criticaContagemPat(CampoTexto* campo, bool segunda) {
    // Refusals focus the count field while the PAT page is enabled, otherwise the PAT yes button.
    QWidget* foco = paPat_->isEnabled() ? campo->edit() : static_cast<QWidget*>(rbPatSim_);
    const std::string n = ZerosEsquerda(Apara(campo->valor()), 6);
    if (auto c = ValidaVinculosPat(n); c != kValido) return recusa(c, foco);
    campo->defineValor(entrada::NumeroSemZeros(n));
    // For the second count, with PAT answered "1", both counts empty or zero are refused with
    // 3626.
    if (segunda && grPat_->valor() == "1" && VazioOuZeros(patMaior5_->valor()) && VazioOuZeros(patMenor5_->valor()))
        return recusa("3626", foco);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaContagensContraPat() {
    auto c = ValidaContagemPat(grPat_->valor(), patMenor5_->valor(), patMaior5_->valor());
    // 3522 and 3525 only warn; any other code refuses with focus on the PAT yes button.
    if (c == "3522" || c == "3525") {
        aviso(c);
        return ResultadoCritica::ok();
    }
    return recusa(c, rbPatSim_);
}

ResultadoCritica TfmDadosEstab::criticaPercentual(CampoTexto* campo) {
    const std::string n = ZerosEsquerda(Apara(campo->valor()), 3);
    auto c = ValidaPercentualPat(n);
    // 3521 only warns while the PAT page is disabled.
    if (c == "3521" && !paPat_->isEnabled()) {
        aviso(c);
        c = kValido;
    }
    if (c != kValido) return recusa(c, paPat_->isEnabled() ? campo->edit() : static_cast<QWidget*>(rbPatSim_));
    campo->defineValor(entrada::NumeroSemZeros(n));
    return ResultadoCritica::ok();
}

ResultadoCritica TfmDadosEstab::criticaPercentuaisContraPat() {
    std::array<std::string, 6> v;
    // All six are padded to three characters before the combined check.
    for (int i = 0; i < 6; ++i) v[i] = ZerosEsquerda(Apara(percentuais_[i]->valor()), 3);
    auto c = ValidaPercentuaisPat(grPat_->valor(), {v[0], v[1], v[2], v[3], v[4], v[5]});
    return recusa(c, paPat_->isEnabled() ? static_cast<QWidget*>(dePercentual_[0]) : rbPatSim_);
}

} // namespace tevora::ui

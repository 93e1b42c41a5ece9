// The bond record, the same in both layouts.

#include "fileformat/Layout.h"

#include "fileformat/LayoutTabela.h"

namespace tevora::fileformat {

namespace {

using D = TArquivoKivoTipoDois;

using namespace tabela;

// Each row gives a slot, label, 1-based position, length, format, store column and the text
// written when the store value is empty. The rows tile the record from 24, just after the 23
// shared characters, to 550. For example, the PIS/PASEP code covers 24 to 34 (24 + 11 - 1), so the
// name starts at 35, and the last field covers 539 to 550 (539 + 12 - 1). Widening any field means
// moving the position of every row after it, or the record outgrows kTamanhoRegistro.
const Linha kTipoDois[] = {
    {D::CoPisPasepEmpregado, "Código PIS/PASEP", 24, 11, N, "CoPisPasepEmpregado", ""},
    {D::NoEmpregado, "Nome do Empregado", 35, 52, A, "NoEmpregado", ""},
    {D::DaNascimentoEmpregado, "Data de Nascimento(ddmmaaaa)", 87, 8, D8, "DaNascimentoEmpregado", ""},
    {D::CoNacionalidade, "Nacionalidade", 95, 2, N, "CoNacionalidade", ""},
    {D::AnChegadaEmpregado, "Ano de chegada no país (aaaa)", 97, 4, N, "AnChegadaEmpregado", ""},
    {D::CoInstrucao, "Grau de instrução", 101, 2, N, "CoInstrucao", ""},
    {D::CoCpfEmpregado, "CPF", 103, 11, N, "CoCpfEmpregado", ""},
    {D::NuCartTrabEmpregado, "Carteira de Trabalho(numero)", 114, 8, N, "NuCartTrabEmpregado", ""},
    {D::SeCartTrabEmpregado, "Carteira de Trabalho(serie)", 122, 5, N, "SeCartTrabEmpregado", "00000"},
    {D::DaAdmissaoEmpregado, "Data de Admissão/Data de Transferência(ddmmaaaa)", 127, 8, D8, "DaAdmissaoEmpregado", ""},
    {D::CoTipoAdmissao, "Tipo de Admissão", 135, 1, N, "CoTipoAdmissao", ""},
    {D::VaSalContratualEmpregado, "Salário Contratual(valor com centavos)", 136, 9, V, "VaSalContratualEmpregado", ""},
    {D::CoTipoSalarioContratual, "Tipo de Salário Contratual", 145, 1, N, "CoTipoSalarioContratual", ""},
    {D::HoSemanaisEmpregado, "Horas semanais", 146, 2, N, "HoSemanaisEmpregado", ""},
    {D::CoCbo, "CBO", 148, 6, N, "CoCbo", ""},
    {D::CoVinculo, "Vínculo", 154, 2, N, "CoVinculo", ""},
    {D::CoCausaDesligamento, "Código de desligamento", 156, 2, N, "CoCausaDesligamento", ""},
    {D::DaDesligamentoEmpregado, "Data do desligamento(ddmm)", 158, 4, D4, "DaDesligamentoEmpregado", ""},
    {D::VaJaneiroEmpregado, "Remuneracao JANEIRO(valor com centavos)", 162, 9, V, "VaJaneiroEmpregado", ""},
    {D::VaFevereiroEmpregado, "Remuneracao FEVEREIRO(valor com centavos)", 171, 9, V, "VaFevereiroEmpregado", ""},
    {D::VaMarcoEmpregado, "Remuneracao MARÇO(valor com centavos)", 180, 9, V, "VaMarcoEmpregado", ""},
    {D::VaAbrilEmpregado, "Remuneracao ABRIL(valor com centavos)", 189, 9, V, "VaAbrilEmpregado", ""},
    {D::VaMaioEmpregado, "Remuneracao MAIO(valor com centavos)", 198, 9, V, "VaMaioEmpregado", ""},
    {D::VaJunhoEmpregado, "Remuneracao JUNHO(valor com centavos)", 207, 9, V, "VaJunhoEmpregado", ""},
    {D::VaJulhoEmpregado, "Remuneracao JULHO(valor com centavos)", 216, 9, V, "VaJulhoEmpregado", ""},
    {D::VaAgostoEmpregado, "Remuneracao AGOSTO(valor com centavos)", 225, 9, V, "VaAgostoEmpregado", ""},
    {D::VaSetembroEmpregado, "Remuneracao SETEMBRO(valor com centavos)", 234, 9, V, "VaSetembroEmpregado", ""},
    {D::VaOutubroEmpregado, "Remuneracao OUTUBRO(valor com centavos)", 243, 9, V, "VaOutubroEmpregado", ""},
    {D::VaNovembroEmpregado, "Remuneracao NOVEMBRO(valor com centavos)", 252, 9, V, "VaNovembroEmpregado", ""},
    {D::VaDezembroEmpregado, "Remuneracao DEZEMBRO(valor com centavos)", 261, 9, V, "VaDezembroEmpregado", ""},
    {D::Va13AdiantamentoEmpregado, "Remuneracao 13o ADIANTAMENTO(valor com centavos)", 270, 9, V,
     "Va13AdiantamentoEmpregado", ""},
    {D::Me13AdiantamentoEmpregado, "Mês de pagamento 13o ADIANTAMENTO", 279, 2, N, "Me13AdiantamentoEmpregado", ""},
    {D::Va13ParcelaFinalEmpregado, "Remuneracao 13o FINAL(valor com centavos)", 281, 9, V, "Va13ParcelaFinalEmpregado",
     ""},
    {D::Me13ParcelaFinalEmpregado, "Mês de pagamento 13o FINAL", 290, 2, N, "Me13ParcelaFinalEmpregado", ""},
    {D::CoTipoRaca, "Raça/Cor", 292, 1, N, "CoTipoRaca", "9"},
    {D::InDeficienteFisico, "Indicador Deficiente físico", 293, 1, N, "InDeficienteFisico", ""},
    {D::CoDeficienteFisico, "Código de deficiência", 294, 1, N, "CoDeficienteFisico", "0"},
    {D::InAlvaraEmpregado, "Alvara", 295, 1, N, "InAlvaraEmpregado", ""},
    {D::VaAvisoPrevioEmpregado, "Aviso Previo Indenizado", 296, 9, V, "VaAvisoPrevioEmpregado", ""},
    {D::InSexo, "Sexo", 305, 1, N, "InSexo", ""},
    {D::CoMotivoPrimAfas, "Motivo Primeiro Afastamento", 306, 2, N, "CoMotivoPrimAfas", ""},
    {D::DaInicioprimeiroAfas, "Data Inicio Primeiro Afastamento", 308, 4, D4, "DaInicioprimeiroAfas", ""},
    {D::DaFinalPrimeiroAfas, "Data Final Primeiro Afastamento", 312, 4, D4, "DaFinalPrimeiroAfas", ""},
    {D::CoMotivoSeguAfas, "Motivo Segundo Afastamento", 316, 2, N, "CoMotivoSeguAfas", ""},
    {D::DaInicioSegundoAfas, "Data Inicio Segundo Afastamento", 318, 4, D4, "DaInicioSegundoAfas", ""},
    {D::DaFinalSegundoAfas, "Data Final Segundo Afastamento", 322, 4, D4, "DaFinalSegundoAfas", ""},
    {D::CoMotivoTercAfas, "Motivo Terceiro Afastamento", 326, 2, N, "CoMotivoTercAfas", ""},
    {D::DaInicioTerceiroAfas, "Data Inicio Terceiro Afastamento", 328, 4, D4, "DaInicioTerceiroAfas", ""},
    {D::DaFinalTerceiroAfas, "Data Final Terceiro Afastamento", 332, 4, D4, "DaFinalTerceiroAfas", ""},
    {D::QtDiasAfas, "Quant Dias Afastamento", 336, 3, N, "QtDiasAfas", ""},
    {D::VaGlobalFerias, "Valores  férias indenizadas.", 339, 8, V, "VaGlobalFerias", ""},
    {D::VaGlobalBcoHoras, "Valor banco de horass.", 347, 8, V, "VaGlobalBcoHoras", ""},
    {D::QtCompBcoHoras, "Quantitativo de competências(meses) banco de horas.", 355, 2, N, "QtCompBcoHoras", ""},
    {D::VaGlobalDissidio, "Valor do dissidio coletivo.", 357, 8, V, "VaGlobalDissidio", ""},
    {D::QtCompDissidio, "Quantitativo de competências(meses) do dissídio coletivo).", 365, 2, N, "QtCompDissidio", ""},
    {D::VaGlobalGratificacoes, "Valores de outras gratificações.", 367, 8, V, "VaGlobalGratificacoes", ""},
    {D::QtCompGratificacoes, "Quantitativo de competências(meses) outras.", 375, 2, N, "QtCompGratificacoes", ""},
    {D::VaGlobalMultas, "Valores da multa por rescisão de contrato de trabalho sem justa causa.", 377, 8, V,
     "VaGlobalMultas", ""},
    {D::CoCNPJPrimAssociativa,
     "CNPJ da primeira entidade sindical de empregados beneficiada com a contribuição associativa.", 385, 14, N,
     "CoCNPJPrimAssociativa", kZeros14},
    {D::VaGlobalPrimAssociativa, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
     399, 8, V, "VaGlobalPrimAssociativa", ""},
    {D::CoCNPJSegAssociativa,
     "CNPJ da segunda entidade sindical de empregados beneficiado com a contribuição associativa.", 407, 14, N,
     "CoCNPJSegAssociativa", kZeros14},
    {D::VaGlobalSegAssociativa, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
     421, 8, V, "VaGlobalSegAssociativa", "00000000"},
    {D::CoCNPJSindical, "CNPJ da entidade sindical de empregados beneficiado com a contribuição sindical.", 429, 14, N,
     "CoCNPJSindical", kZeros14},
    {D::VaGlobalSindical, "Valor global acumulado no ano-base e repassado a título de contribuição sindical.", 443, 8,
     V, "VaGlobalSindical", ""},
    {D::CoCNPJAssistencial,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição da negociação "
     "coletiva(assistencial).",
     451, 14, N, "CoCNPJAssistencial", kZeros14},
    {D::VaGlobalAssistencial,
     "Valor global acumulado no ano-base e repassado a título de contribuição coletiva(assistencial).", 465, 8, V,
     "VaGlobalAssistencial", ""},
    {D::CoCNPJConfederativa,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição coletiva(confederativa).", 473, 14, N,
     "CoCNPJConfederativa", kZeros14},
    {D::VaGlobalConfederativa,
     "Valor global acumulado no ano-base e repassado a título de contribuição da negociação "
     "coletiva(confederativa).",
     487, 8, V, "VaGlobalConfederativa", ""},
    {D::CoMunicipioTrabalho, "Código do município onde o empregado esteja trabalhando ou prestando serviço", 495, 7, N,
     "CoMunicipioTrabalho", "0000000"},
    {D::HoTrabalhadasJaneiro, "Horas extras Janeiro", 502, 3, N, "HoTrabalhadasJaneiro", "000"},
    {D::HoTrabalhadasFevereiro, "Horas trabalhadas Fevereiro", 505, 3, N, "HoTrabalhadasFevereiro", "000"},
    {D::HoTrabalhadasMarco, "Horas trabalhadas Março", 508, 3, N, "HoTrabalhadasMarco", "000"},
    {D::HoTrabalhadasAbril, "Horas trabalhadas Abril", 511, 3, N, "HoTrabalhadasAbril", "000"},
    {D::HoTrabalhadasMaio, "Horas trabalhadas Maio", 514, 3, N, "HoTrabalhadasMaio", "000"},
    {D::HoTrabalhadasJunho, "Horas trabalhadas Junho", 517, 3, N, "HoTrabalhadasJunho", "000"},
    {D::HoTrabalhadasJulho, "Horas trabalhadas Julho", 520, 3, N, "HoTrabalhadasJulho", "000"},
    {D::HoTrabalhadasAgosto, "Horas trabalhadas Agosto", 523, 3, N, "HoTrabalhadasAgosto", "000"},
    {D::HoTrabalhadasSetembro, "Horas trabalhadas Setembro", 526, 3, N, "HoTrabalhadasSetembro", "000"},
    {D::HoTrabalhadasOutubro, "Horas trabalhadas Outubro", 529, 3, N, "HoTrabalhadasOutubro", "000"},
    {D::HoTrabalhadasNovembro, "Horas trabalhadas Novembro", 532, 3, N, "HoTrabalhadasNovembro", "000"},
    {D::HoTrabalhadasDezembro, "Horas trabalhadas Dezembro", 535, 3, N, "HoTrabalhadasDezembro", "000"},
    {D::InSindicalizadoVinculo, "Indicador Sindicalizada", 538, 1, N, "InSindicalizadoVinculo", ""},
    {D::TxUsoEmpregado, "Reservado para informação de uso exclusivo da empresa", 539, 12, A, "TxUsoEmpregado", ""},
};

} // namespace

// Fills the bond descriptor: first resets every slot, then the four shared leading fields, then
// the table rows for the remaining slots.
void carregaTipoDois(TArquivoKivoTipoDois& d) {
    // Resetting first returns every slot to position 0, length 0 and an empty fixo. That way
    // nothing from an earlier load, such as the other layout, is left in a slot the table does not
    // cover.
    d.limpa();
    // The shared fields take slots 0 to 3, with the record type written as "2" at position 23.
    // Comuns runs before the table because preenche rebuilds each slot with an empty fixo. A table
    // row for slot 3 would therefore clear the fixed "2" that comuns set.
    tabela::comuns(d, "Inscricao", "Prefixo", "2");
    // Each row is copied into the slot named by its enum value. If two rows named the same slot,
    // the later row would replace the earlier one.
    tabela::preenche(d, kTipoDois);
}

} // namespace tevora::fileformat

#pragma once
// A small set of reference rows for the validator tests: real municipalities, states and CEP
// ranges, and a few codes of each code table.

#include "store/Referencias.h"

namespace tevora::teste {

inline store::Referencias ReferenciasTeste() {
    store::Referencias r;
    // Municipalities: with CEP ranges (InFaixa 1) or a single CEP (InFaixa 0), one without a CEP.
    r.adiciona("TB8MUNIC", {"3550308", "SAO PAULO", "", "1"});
    r.adiciona("TB8MUNIC", {"3304557", "RIO DE JANEIRO", "", "1"});
    r.adiciona("TB8MUNIC", {"2507507", "JOAO PESSOA", "", "1"});
    r.adiciona("TB8MUNIC", {"1200401", "RIO BRANCO", "", "1"});
    r.adiciona("TB8MUNIC", {"5300108", "BRASILIA", "", "1"});
    r.adiciona("TB8MUNIC", {"3500105", "ADAMANTINA", "17800", "0"});
    r.adiciona("TB8MUNIC", {"1200013", "ACRELANDIA", "69945", "0"});
    r.adiciona("TB8MUNIC", {"1200054", "ASSIS BRASIL", "", "0"});
    r.adiciona("TB8MUNIC", {"3509502", "CAMPINAS", "", "1"}); // ranges missing from TB8FXCEP
    r.adiciona("TB8FXCEP", {"3550308", "01000", "05999", "08000", "08499"});
    r.adiciona("TB8FXCEP", {"3304557", "20000", "23799", "", ""});
    r.adiciona("TB8FXCEP", {"2507507", "58000", "58099", "", ""});
    r.adiciona("TB8FXCEP", {"1200401", "69900", "69923", "", ""});
    r.adiciona("TB8FXCEP", {"5300108", "70000", "72799", "73000", "73699"});

    r.adiciona("TBUF", {"35", "SP", "SAO PAULO"});
    r.adiciona("TBUF", {"33", "RJ", "RIO DE JANEIRO"});
    r.adiciona("TBUF", {"25", "PB", "PARAIBA"});
    r.adiciona("TBUF", {"12", "AC", "ACRE"});
    r.adiciona("TBUF", {"53", "DF", "DISTRITO FEDERAL"});
    r.adiciona("TBUFCEP", {"35", "1", "01000", "19999"});
    r.adiciona("TBUFCEP", {"33", "1", "20000", "28999"});
    r.adiciona("TBUFCEP", {"25", "1", "58000", "58999"});
    r.adiciona("TBUFCEP", {"12", "1", "69900", "69999"});
    r.adiciona("TBUFCEP", {"53", "1", "70000", "72799"});
    r.adiciona("TBUFCEP", {"53", "2", "73000", "73699"});

    r.adiciona("TB8CNAE", {"8112500", "CONDOMINIOS PREDIAIS"});
    r.adiciona("TB8CNAE", {"8411600", "ADMINISTRACAO PUBLICA EM GERAL"});
    r.adiciona("TB8CNAE", {"4711302", "COMERCIO VAREJISTA - SUPERMERCADOS"});
    for (const char* n : {"1031", "1015", "2062", "2011", "3999", "4014"}) r.adiciona("TB8NATJU", {n, "NATUREZA"});
    for (const char* n : {"10", "20", "30", "45"}) r.adiciona("TB8NACIO", {n, "NACIONALIDADE"});
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"})
        r.adiciona("TB8INSTR", {n, "INSTRUCAO"});
    for (const char* n : {"1", "2", "3", "4", "5"}) r.adiciona("TB8TPADM", {n, "ADMISSAO"});
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7"}) r.adiciona("TB8TPSAL", {n, "SALARIO"});
    for (const char* n : {"1", "2", "4", "6", "8", "9"}) r.adiciona("TB8RACA", {n, "RACA"});
    for (const char* n : {"0", "1", "2", "3", "4", "5", "6"}) r.adiciona("tbDefi", {n, "DEFICIENCIA"});
    for (const char* n : {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75", "80",
                          "90", "95", "96", "97"})
        r.adiciona("TB8VINC", {n, "VINCULO"});
    for (const char* n : {"10", "11", "12", "20", "21", "30", "31", "32", "40", "50", "60", "62",
                          "63", "64", "70", "71", "72", "73", "74", "75", "76", "78", "79", "80"})
        r.adiciona("TB8DESL", {n, "DESLIGAMENTO"});
    // Occupations: engineer (needs higher education), truck driver (needs to read), clerk.
    r.adiciona("TB8CBO", {"214205", "ENGENHEIRO CIVIL", "0", "1"});
    r.adiciona("TB8CBO", {"782510", "MOTORISTA DE CAMINHAO", "1", "0"});
    r.adiciona("TB8CBO", {"411005", "AUXILIAR DE ESCRITORIO", "0", "0"});
    r.adiciona("TB8CBO", {"111105", "SENADOR", "0", "0"});

    r.adiciona("PISINDEV", {"21827733073", "MARIA DAS GRACAS"});
    r.adiciona("tbEmpreg", {"11222333000181"});
    r.adiciona("tbTrab", {"11222333000181"});
    return r;
}

} // namespace tevora::teste

#pragma once
// The state a recording or rectification shares across its pages: the base year, the mode, the
// establishments and which are chosen, the consistency run's result and what the generation
// needs (drive, date, time, receipt number of the declaration being rectified).

#include "base/Constantes.h"
#include "consistency/ConsisteDeclaracao.h"
#include "recording/Gravacao.h"
#include "recording/Retificacao.h"
#include "recording/Selecao.h"

#include <string>
#include <vector>

namespace tevora::recording {

struct TdmDadosResp {
    std::string anoBase{kTextoAnoBase};
    std::string titulo = "Assistente para Gravação";
    bool retificacao = false;
    std::vector<EstabelecimentoDoAno> estabelecimentos;
    std::vector<bool> marcados; // by position in `estabelecimentos`
    // Rectification: the establishments and bonds to send, in the order chosen.
    std::vector<EscolhaRetificacao> escolhas;
    consistencia::ResultadoConsistencia resultado = consistencia::ResultadoConsistencia::SemFalhas;
    std::string drive, data, hora, crea;

    // The chosen establishments' keys, in list order (the generation's selection).
    std::vector<ChaveEstabelecimento> escolhidos() const {
        std::vector<ChaveEstabelecimento> r;
        for (size_t i = 0; i < estabelecimentos.size() && i < marcados.size(); ++i)
            if (marcados[i]) r.push_back(estabelecimentos[i].chave);
        return r;
    }
};

// The generation date as the result page checks it: "0421" for anything but a whole date
// DDMMAAAA, then the rule of the responsible party's generation date ("0420", "0423").
std::string ValidaDataDaGeracao(const std::string& digitos, int anoBase = kAnoBase);

// The date the result page offers (DDMMAAAA): the one the user gave last, else today, each only
// when the check above accepts it; empty when neither does (a declaration of a past year made
// after the year that follows it).
std::string DataGeracaoSugerida(const std::string& ultimaDada, const std::string& hoje, int anoBase = kAnoBase);

// "HHMMSS" of a time of day.
std::string HoraGeracao(int horas, int minutos, int segundos);

} // namespace tevora::recording

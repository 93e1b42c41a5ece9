#include "shell/Ugvertab.h"

#include "shell/Instalacao.h"
#include "store/Pasta.h"

namespace tevora::shell {

bool ReconstroiIndice(store::Banco& banco, Interacao& ui, const std::string& arquivoIndice,
                      const std::string& nomeIndice, const std::string& campos, store::TipoIndice tipo) {
    using S = store::ResultadoIndice::Situacao;
    auto r = banco.reconstroiIndice(arquivoIndice, nomeIndice, separaCampos(campos), tipo);
    switch (r.situacao) {
    case S::Reconstruido: return true;
    case S::SemPonto:
        ui.mostra(TipoDialogo::Aviso, "Parâmetro TabelaIndice deve conter nome da Tabela.indice");
        return false;
    case S::TabelaOcupada:
        ui.mostra(TipoDialogo::Aviso, "Nenhum usuário pode estar usando o sistema: \"" + r.mensagem + "\"");
        return false;
    case S::FalhaAoApagar: ui.mostra(TipoDialogo::Aviso, "Nenhum usuário pode estar usando o sistema!"); return false;
    case S::FalhaAoConstruir: return false;
    }
    return false;
}

bool VerificaTabelas(const std::filesystem::path& pastaDados, Interacao& ui) {
    for (const auto& arquivo : tabelasObrigatorias())
        if (!store::localizaSemCaixa(pastaDados, arquivo)) return false;
    store::Banco banco(pastaDados);
    for (const auto& idx : indicesDaInstalacao()) {
        // A failed rebuild never stops the start: the table's next opening reports it.
        if (!banco.indiceValido(idx.arquivo)) {
            banco.fechaTudo();
            ReconstroiIndice(banco, ui, idx.arquivo, idx.nome, idx.campos, idx.tipo);
        }
    }
    return true;
}

} // namespace tevora::shell

#include "validation/Mensagens.h"

#include "validation/Formatos.h"

namespace tevora::validacao {

namespace {

const std::vector<Botao> kSimNao{Botao::Sim, Botao::Nao};

// The catalogue's questions whose "Sim" deletes bonds.
bool ExcluiDados(std::string_view codigo) { return codigo == "1005" || codigo == "3532"; }

} // namespace

Botao MostraMensagem(Interacao& ui, const store::Referencias& refs, std::string_view codigo) {
    const store::LinhaReferencia* linha = refs.busca("TB8MSG", codigo);
    if (!linha) return ui.mostra(TipoDialogo::Erro, std::string(codigo), {Botao::Ok});
    const std::string& tipo = (*linha)[1];
    const std::string& texto = (*linha)[2];
    if (tipo == "CNF") return ui.mostra(TipoDialogo::Confirmacao, texto, ExcluiDados(codigo) ? kExclusao : kSimNao);
    if (tipo == "WAR") return ui.mostra(TipoDialogo::Aviso, texto, {Botao::Ok});
    if (tipo == "INF") return ui.mostra(TipoDialogo::Informacao, texto, {Botao::Ok});
    if (tipo == "ERR") return ui.mostra(TipoDialogo::Erro, texto, {Botao::Ok});
    return Botao::Nenhum;
}

void NotaMensagem(Interacao& ui, const store::Referencias& refs, std::string_view codigo) {
    const store::LinhaReferencia* linha = refs.busca("TB8MSG", codigo);
    const std::string tipo = linha ? (*linha)[1] : std::string();
    if (tipo == "WAR")
        ui.nota(TipoDialogo::Aviso, (*linha)[2]);
    else if (tipo == "INF")
        ui.nota(TipoDialogo::Informacao, (*linha)[2]);
    else
        MostraMensagem(ui, refs, codigo);
}

Botao MostraMensagemEstabelecimento(Interacao& ui, const store::Referencias& refs, std::string_view codigo,
                                    std::string_view inscricao, std::string_view razaoSocial, std::string_view prefixo,
                                    std::string_view tipoInscricao) {
    std::string texto = FormataInscricaoCnpjCei(inscricao, tipoInscricao) + "  - " + std::string(prefixo) + "  - " +
                        std::string(razaoSocial) + "   \r" + refs.campo("TB8MSG", codigo, "TxMensagem");
    return ui.mostra(TipoDialogo::Informacao, texto, {Botao::Ok});
}

std::string CodigoOpcaoAberta(std::string_view indicador) {
    if (indicador == "0") return "0500";
    if (indicador == "1") return "0501";
    if (indicador == "3") return "0502";
    if (indicador == "4") return "0503";
    if (indicador == "5") return "0504";
    return {};
}

} // namespace tevora::validacao

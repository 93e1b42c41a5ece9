#include "shell/Ajuda.h"

namespace tevora::shell {

namespace {

PaginaAjuda pagina(int topico, std::string titulo, std::string texto) {
    return {topico, titulo, "<h2>" + titulo + "</h2>" + texto};
}

} // namespace

// The fields of the establishment and new declaration screens.
std::vector<PaginaAjuda> paginasAjudaEstabelecimento() {
    return {
        pagina(27, "Tipo de Declaração",
               "<p><b>Com Empregados</b>: o estabelecimento teve empregados no ano-base; depois de salvar, "
               "informe os vínculos. <b>Sem Empregados</b>: não teve empregados; informe se exerceu atividade no "
               "ano-base. Não é permitida para estabelecimento CEI nem para CNPJ com CEI vinculado.</p>"),
        pagina(28, "Número de inscrição",
               "<p>O CNPJ (14 algarismos) ou a matrícula CEI (12 algarismos) do estabelecimento, conforme o "
               "tipo escolhido.</p>"),
        pagina(29, "Prefixo",
               "<p>Dois caracteres que separam uma mesma inscrição em mais de uma declaração. Deixe 00 quando "
               "a inscrição tiver uma só declaração.</p>"),
        pagina(30, "CEI Vinculado",
               "<p>Matrícula CEI (12 algarismos) da obra ou atividade a que os empregados deste CNPJ estão "
               "vinculados. Deixe em branco quando não houver. Ao mudar o CEI vinculado, todos os vínculos do "
               "estabelecimento passam a ter o novo CEI.</p>"),
        pagina(32, "Para uso da empresa",
               "<p>Texto livre, de até 12 caracteres, para a empresa identificar a declaração. Não é "
               "conferido pelo órgão que recebe a declaração.</p>"),
        pagina(35, "Logradouro", "<p>Rua, avenida, praça etc. do estabelecimento, sem o número.</p>"),
        pagina(36, "Número do endereço",
               "<p>Somente algarismos. Sem número, deixe em branco e informe o complemento.</p>"),
        pagina(37, "Complemento", "<p>Apartamento, sala, bloco etc. Obrigatório quando não houver número.</p>"),
        pagina(38, "Bairro/Distrito", "<p>Bairro ou distrito do estabelecimento.</p>"),
        pagina(39, "CEP", "<p>Os oito algarismos do CEP; ele deve pertencer ao município informado.</p>"),
        pagina(40, "E-mail", "<p>Endereço eletrônico do estabelecimento, por exemplo contato@empresa.com.br.</p>"),
        pagina(42, "Município",
               "<p>Código do município (7 algarismos). Use o botão ao lado do campo, ou a tecla F4, para "
               "escolher na relação; o nome e a UF são preenchidos pelo programa.</p>"),
        pagina(45, "Telefone", "<p>DDD (2 algarismos) e número (8 algarismos) do telefone do estabelecimento.</p>"),
        pagina(46, "Descrição da atividade", "<p>Descrição do código CNAE informado, preenchida pelo programa.</p>"),
        pagina(47, "Natureza Jurídica",
               "<p>Código da natureza jurídica (4 algarismos). Use o botão ao lado do campo, ou a tecla F4, "
               "para escolher na relação.</p>"),
        pagina(53, "Proprietários", "<p>Número de proprietários (sócios) do estabelecimento, até 99.</p>"),
        pagina(54, "Data-base",
               "<p>Mês da data-base da categoria profissional com maior número de empregados (01 a 12).</p>"),
        pagina(55, "Porte do Estabelecimento",
               "<p>Microempresa, empresa de pequeno porte, microempreendedor individual, ou empresa/órgão não "
               "classificado nesses itens. Só os três primeiros podem optar pelo Simples.</p>"),
        pagina(56, "Optante pelo Simples", "<p>Informe se o estabelecimento optou pelo Simples no ano-base.</p>"),
        pagina(58, "Programa de Alimentação do Trabalhador (PAT)",
               "<p>Informe se o estabelecimento participa do PAT. Quando participa, informe o número de "
               "trabalhadores beneficiados (com mais de 5 e com até 5 salários mínimos) e o percentual de cada "
               "modalidade de fornecimento.</p>"),
        pagina(60, "Encerramento das atividades",
               "<p>Marque quando o estabelecimento encerrou as atividades e informe a data.</p>"),
        pagina(61, "Data de Encerramento",
               "<p>Data (DD/MM/AAAA) do encerramento das atividades, no ano-base ou no ano seguinte. Uma data "
               "do ano seguinte faz da declaração uma declaração antecipada.</p>"),
        pagina(115, "Tipo de inscrição", "<p>CNPJ ou CEI, o tipo de inscrição do estabelecimento.</p>"),
        pagina(117, "Razão Social", "<p>Nome do estabelecimento como consta no cadastro do CNPJ ou da CEI.</p>"),
        pagina(125, "Recolhimento centralizado",
               "<p>Responda Sim quando a contribuição sindical deste estabelecimento foi recolhida por outro "
               "estabelecimento da mesma empresa (matriz ou filial) e informe o CNPJ dele; a raiz (8 primeiros "
               "algarismos) é a mesma.</p>"),
        pagina(171, "Exerceu atividade no ano-base",
               "<p>Para a declaração sem empregados: informe se o estabelecimento exerceu atividade no "
               "ano-base.</p>"),
        pagina(175, "Contribuições sindicais",
               "<p>Para cada contribuição (sindical, associativa, assistencial e confederativa), o CNPJ da "
               "entidade beneficiada e o valor total recolhido no ano-base, em reais (por exemplo 1.234,56). "
               "Um valor informado exige o CNPJ da entidade.</p>"),
        pagina(193, "CNAE",
               "<p>Código da atividade econômica principal (CNAE 2.0, 7 algarismos). Use o botão ao lado do "
               "campo, ou a tecla F4, para escolher na relação.</p>"),
        pagina(200, "Filiação a sindicato",
               "<p>Informe se a empresa é filiada a sindicato patronal. Sendo filiada, informe o CNPJ da "
               "entidade que recebeu a contribuição associativa.</p>"),
    };
}

} // namespace tevora::shell

/*
 * Supplies the help pages for the responsible screen's own fields, the seven sections of the
 * employee screen and the two record browsers. Each page is tagged with the topic number that
 * paginaAjuda matches. The list is rebuilt on every call, so paginaAjuda copies it once into its
 * own static table and does not call here again.
 */
#include "shell/Ajuda.h"

namespace tevora::shell {

namespace {

// Builds one page whose HTML opens with the title as its heading, so the title shown in the help
// and the page heading always match. Example: pagina(44, "UF", "<p>...</p>") gives the html
// "<h2>UF</h2><p>...</p>" with topico 44 and titulo "UF".
PaginaAjuda pagina(int topico, std::string titulo, std::string texto) {
    return {topico, titulo, "<h2>" + titulo + "</h2>" + texto};
}

} // namespace

// The responsible screen's own fields (its address fields share the establishment's pages), the
// pages of the employee screen and the two browsers.
std::vector<PaginaAjuda> paginasAjudaEmpregado() {
    // The topic numbers group by screen: 133, 43, 44, 170, 204, 205 and 209 for the responsible
    // screen; 301 to 307 for the employee screen's sections in order; and 311 and 312 for the
    // establishment and employee browsers. Each number must stay unique within this list and
    // distinct from the numbers in paginasAjuda. A general page, or an establishment page with the
    // same number, is found first and hides the page here.
    return {
        // Responsible screen.
        pagina(133, "Inscrição do responsável",
               "<p>Escolha o tipo (CNPJ, CEI ou CPF) e depois digite o número: 14 algarismos para o CNPJ, 12 "
               "para a matrícula CEI, 11 para o CPF. Sem tipo escolhido o número não é aceito. O CPF informado "
               "aqui é copiado para o CPF do responsável.</p>"),
        pagina(43, "Nome do Município",
               "<p>Preenchido pelo programa a partir do código do município; não é digitado.</p>"),
        pagina(44, "UF", "<p>Sigla do estado do município, preenchida pelo programa a partir do código.</p>"),
        pagina(170, "Nome do Responsável",
               "<p>Nome da pessoa responsável pelas informações da declaração, a quem o órgão que a recebe "
               "pode se dirigir.</p>"),
        pagina(204, "CPF do Responsável",
               "<p>CPF (11 algarismos) da pessoa responsável. Quando o responsável pela declaração é um CPF, "
               "deve ser o mesmo número da inscrição.</p>"),
        pagina(205, "E-mail do responsável",
               "<p>Endereço eletrônico para contato, por exemplo nome@empresa.com.br.</p>"),
        pagina(209, "Data de Nascimento do responsável",
               "<p>Data de nascimento da pessoa responsável (DD/MM/AAAA).</p>"),

        // Employee screen, one page each.
        pagina(301, "Dados Pessoais do Empregado/Servidor",
               "<p>O PIS/PASEP (11 algarismos) identifica o empregado; depois de gravado não pode ser mudado — "
               "se estiver errado, exclua o vínculo e inclua-o de novo. Quando o número já foi usado no ano, o "
               "programa oferece copiar os dados pessoais já informados; respondendo Não, a relação de "
               "empregados mostra o número procurado.</p>"
               "<p>Informe nome, data de nascimento (DD/MM/AAAA), raça/cor, deficiência (e o tipo, quando Sim), "
               "sexo, nacionalidade (10 para brasileiros; para os demais, o ano de chegada), grau de instrução, "
               "carteira de trabalho (número de 8 algarismos e série) e CPF. Nos campos de código, a tecla F4 "
               "abre a relação de códigos.</p>"),
        pagina(302, "Informações Admissão",
               "<p>Data de admissão (DD/MM/AAAA), tipo de admissão, salário contratual em reais (por exemplo "
               "1.234,56), horas semanais (até 44), tipo de salário contratual e a ocupação (CBO, 6 "
               "algarismos). F4 abre a relação de códigos do campo.</p>"),
        pagina(303, "Vínculo Empregatício",
               "<p>Tipo de vínculo, alvará judicial (para menores de 16 anos), causa e data do desligamento "
               "(dia e mês; o ano é o da declaração), aviso prévio indenizado (somente para as causas 11 e 21) "
               "e o município onde o empregado trabalha.</p>"),
        pagina(304, "Afastamento",
               "<p>Até três afastamentos no ano-base: motivo, início e fim (DD/MM), e o total de dias "
               "afastado. Um afastamento iniciado em anos anteriores é informado com início 01/01.</p>"),
        pagina(305, "Informações Sindicais",
               "<p>CNPJ da entidade sindical laboral e valor de cada contribuição descontada do empregado "
               "(sindical, associativa, assistencial e confederativa). Responda se o empregado é filiado a "
               "sindicato: sendo filiado, informe o CNPJ da contribuição associativa.</p>"),
        pagina(306, "Remunerações Mensais",
               "<p>O valor pago em cada mês, em reais (por exemplo 1.234,56), e as horas extras do mês. O 13º "
               "salário tem adiantamento e parcela final, cada um com o mês do pagamento (99 na parcela final "
               "indica parcela única). Um mês sem remuneração fica 0,00; o mês da admissão não pode ficar "
               "zerado sem desligamento nem afastamento.</p>"),
        pagina(307, "Verbas Pagas na Rescisão",
               "<p>Para o empregado desligado: férias indenizadas, multas rescisórias do FGTS, banco de horas, "
               "reajuste coletivo e gratificações, em reais, e, para os três últimos, a quantidade de meses a "
               "que se referem.</p>"),

        // Browsers.
        pagina(311, "Estabelecimentos da declaração",
               "<p>Localize o estabelecimento digitando o início da inscrição ou da razão social, ou pelos "
               "botões de letras, e abra-o com Exibir (ou Enter na relação). Os botões de manutenção "
               "transferem, excluem ou alteram o tipo dos vínculos de vários estabelecimentos.</p>"),
        pagina(312, "Empregados do estabelecimento",
               "<p>Localize o empregado digitando o início do PIS/PASEP ou do nome, ou pelos botões de letras, "
               "e abra-o com Exibir (ou Enter na relação). Novo inclui um vínculo.</p>"),
    };
}

} // namespace tevora::shell

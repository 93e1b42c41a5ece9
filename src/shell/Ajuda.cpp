/*
 * Holds the program's general help pages as a built-in table and finds the page for a topic
 * number. paginasAjuda builds its table once, on first call, inserting the base-year constants
 * into the HTML. paginaAjuda searches that table first, then the field pages from
 * paginasAjudaEstabelecimento and paginasAjudaEmpregado, and falls back to the contents page.
 * Links inside the HTML have the form tevora:N, and every N linked from this table is a topic
 * listed in it. Returned references point into function-local statics and stay valid for the rest
 * of the program.
 */
#include "shell/Ajuda.h"

#include "base/Constantes.h"

namespace tevora::shell {

const std::vector<PaginaAjuda>& paginasAjuda() {
    // Built on the first call and kept, so the year constants are read at that moment and later
    // calls return the same vector. Each run of literals is joined to std::string(kTextoAnoBase)
    // with +, which needs a std::string operand, while adjacent literals between those joins are
    // merged by the language. The contents page must stay first, because paginaAjuda falls back to
    // front(), and moving it would change the page shown for unknown topics.
    static const std::vector<PaginaAjuda> p = {
        {kTopicoConteudo, "Ajuda do TEVORA",
         "<h2>Ajuda do TEVORA</h2>"
         "<p>O TEVORA prepara, verifica, grava, imprime e transmite a declaração KIVO do ano-base " +
             std::string(kTextoAnoBase) +
             ": "
             "todos os estabelecimentos do empregador e todos os vínculos empregatícios de cada um.</p>"
             "<h3>Conteúdo</h3><ul>"
             "<li><a href=\"tevora:1\">A janela principal</a></li>"
             "<li><a href=\"tevora:10\">Como fazer para ...</a></li>"
             "<li><a href=\"tevora:896\">Cópia de segurança</a></li>"
             "<li><a href=\"tevora:897\">Restaurar a cópia de segurança</a></li>"
             "<li><a href=\"tevora:907\">Indexar arquivos</a></li>"
             "<li><a href=\"tevora:909\">Transmissão da declaração e recibo de entrega</a></li>"
             "</ul>"
             "<p>Em qualquer janela, a tecla <b>F1</b> mostra a ajuda do campo em que o cursor está.</p>"},
        {1, "A janela principal",
         "<h2>A janela principal</h2>"
         "<p>Todas as funções do programa partem do menu e da barra de botões da janela principal:</p><ul>"
         "<li><b>Declaração</b>: criar, abrir e excluir declarações, verificar inconsistências, "
         "informar o responsável, gravar a declaração ou a retificação, transmitir, imprimir e importar "
         "arquivos.</li>"
         "<li><b>Analisador</b>: analisar um arquivo gerado por outro programa, gravá-lo novamente ou "
         "particioná-lo.</li>"
         "<li><b>Utilitários</b>: cópia de segurança, restauração e reindexação dos arquivos.</li>"
         "<li><b>Ajuda</b>: esta ajuda, as informações úteis e os dados do programa.</li></ul>"
         "<p>As funções que dependem de uma declaração ficam desabilitadas enquanto não houver "
         "estabelecimento cadastrado para o ano-base " +
             std::string(kTextoAnoBase) + " ou " + std::string(kTextoAnoSeguinte) + ".</p>"},
        {kTopicoComoFazer, "Como fazer para ...",
         "<h2>Como fazer para ...</h2><ol>"
         "<li><b>Declarar</b>: use Declaração &gt; Nova para criar a declaração e o primeiro "
         "estabelecimento; depois informe os empregados de cada estabelecimento.</li>"
         "<li><b>Verificar</b>: use Declaração &gt; Verificar Inconsistências. Erros impedem a gravação; "
         "avisos não.</li>"
         "<li><b>Gravar</b>: use Declaração &gt; Gravar Declaração, informe o responsável, a data e o "
         "destino do arquivo.</li>"
         "<li><b>Transmitir</b>: use Declaração &gt; Transmitir Declaração e escolha o arquivo gravado.</li>"
         "<li><b>Corrigir uma declaração já entregue</b>: use Gravar Retificação da Declaração.</li></ol>"},
        {896, "Cópia de segurança",
         "<h2>Cópia de segurança</h2>"
         "<p>Utilitários &gt; Cópia de Segurança &gt; Gravar guarda num só arquivo (<b>.bkp</b>) as "
         "declarações: estabelecimentos, empregados e responsável. Escolha a pasta e o nome; o nome proposto "
         "é Kivo" +
             std::string(kTextoAnoBase) +
             "_backup.bkp na pasta de dados. Faça uma cópia ao final de cada dia de trabalho e "
             "guarde-a fora do computador.</p>"
             "<p>A cópia pode ser feita com o programa aberto em outras janelas: ela reflete os dados de um "
             "mesmo instante. Quando o destino não comporta o arquivo inteiro, ele é gravado em volumes "
             "(.bkp, .b02, .b03, ...) e o programa pede cada volume; a unidade precisa oferecer ao menos "
             "84 KB livres.</p>"},
        {897, "Restaurar a cópia de segurança",
         "<h2>Restaurar a cópia de segurança</h2>"
         "<p>Utilitários &gt; Cópia de Segurança &gt; Restaurar substitui as declarações da base pelas "
         "de um arquivo .bkp gravado pelo TEVORA " +
             std::string(kTextoAnoBase) +
             ". Os dados atuais são perdidos; faça antes uma "
             "cópia deles se puder precisar deles.</p>"
             "<p>O arquivo é conferido antes de qualquer mudança: um arquivo de outro ano-base, danificado ou "
             "que não seja uma cópia do TEVORA é recusado e a base continua como estava. Uma cópia de versão "
             "anterior recebe as colunas de descrição desta versão, salvo quando se chama "
             "Kivo" +
             std::string(kTextoAnoBase) + "_noupdate.bkp.</p>"},
        {907, "Indexar arquivos",
         "<h2>Indexar arquivos</h2>"
         "<p>Depois de uma interrupção não prevista (queda de energia, desligamento do computador) os "
         "índices dos arquivos podem não corresponder aos dados. Utilitários &gt; Indexar Arquivos recria "
         "todos os índices a partir dos arquivos de dados.</p>"
         "<p>Feche os demais programas que usem os arquivos do TEVORA antes de começar. Se a indexação não "
         "for bem sucedida, restaure a última cópia de segurança.</p>"},
        {909, "Transmissão da declaração e recibo de entrega",
         "<h2>Transmissão da declaração e recibo de entrega</h2>"
         "<p>Declaração &gt; Transmitir Declaração entrega pela internet os arquivos gravados, por meio do "
         "programa transmissor Tramix" +
             std::string(kTextoAnoBase) +
             ", instalado à parte. O TEVORA não se comunica com a internet: ele indica ao "
             "transmissor o arquivo a enviar, espera o transmissor terminar e reconhece o recibo que o "
             "transmissor deixa ao lado do arquivo (mesmo nome, extensão <b>.rec</b>).</p>"
             "<h3>Escolher o arquivo</h3>"
             "<p>O botão <b>C:</b> lista a pasta Transmite do programa, onde a gravação deixa os arquivos; "
             "o botão <b>A:</b> lista a unidade removível. Cada linha mostra o Nº CREA (quando já há recibo), "
             "a inscrição e o prefixo do primeiro estabelecimento, o número sequencial do arquivo, as "
             "quantidades de estabelecimentos e vínculos e a razão social. A situação de cada arquivo:</p><ul>"
             "<li><b>Gravada</b>: gravado pelo TEVORA e ainda não transmitido;</li>"
             "<li><b>Transmitida</b>: o recibo de entrega já existe;</li>"
             "<li><b>Retificadora</b> (segunda coluna de ícones): declaração retificadora;</li>"
             "<li><b>Não-Analisada</b>: arquivo gerado por outro programa ou particionado (legenda "
             "<b>p</b>); use <b>Analisar Arquivo</b> para validá-lo e gravá-lo antes de transmitir.</li></ul>"
             "<p>Um arquivo gravado que foi alterado depois da gravação não é listado: o programa avisa que "
             "ele possui erro de estrutura; gere o arquivo novamente.</p>"
             "<h3>Transmitir</h3>"
             "<p>Selecione um ou mais arquivos, marque <b>Transmitir com Certificação</b> para transmitir "
             "com certificado digital e clique em <b>Transmitir</b>. A janela indica que aguarda o término "
             "do transmissor; quando ele termina, a lista é refeita e o arquivo transmitido aparece como "
             "Transmitida, com o seu Nº CREA.</p>"
             "<p><b>Consultar Arquivo</b> mostra o conteúdo do arquivo selecionado; <b>Analisar Arquivo</b> "
             "abre o Analisador com o arquivo já escolhido.</p>"
             "<h3>Imprimir o recibo de entrega</h3>"
             "<p>Declaração &gt; Imprimir &gt; Protocolo de Transmissão abre a mesma janela para a "
             "impressão: selecione um arquivo transmitido e clique em <b>Imprime</b>. O recibo aparece na "
             "visualização do relatório, de onde pode ser impresso ou salvo como PDF; sem impressora "
             "instalada, apenas a visualização e o PDF ficam disponíveis. Um recibo cuja conferência falha "
             "não é impresso (Arquivo .rec inválido).</p>"},
    };
    // Returned by reference. The vector lives until the program exits, so callers may keep the
    // reference.
    return p;
}

// Topic numbers are unique within the general table (0, 1, 10, 896, 897, 907, 909). Because this
// table is searched first, a general page wins over a field page with the same number.
const PaginaAjuda& paginaAjuda(int topico) {
    for (const auto& p : paginasAjuda())
        if (p.topico == topico) return p;
    // The field pages are fetched and merged only once, with the establishment's pages first and
    // the employee ones after. On a topic present in both lists, the establishment's page is
    // returned. The copies live in this static vector, so references into it stay valid.
    static const std::vector<PaginaAjuda> campos = [] {
        auto v = paginasAjudaEstabelecimento();
        auto e = paginasAjudaEmpregado();
        v.insert(v.end(), e.begin(), e.end());
        return v;
    }();
    // Linear search. For example, topic 43 is not a general topic, so it is looked up here; it
    // resolves to the responsible screen's "Nome do Município" page unless an establishment page
    // uses 43 earlier in the list.
    for (const auto& p : campos)
        if (p.topico == topico) return p;
    // Example: paginaAjuda(12345) finds nothing in either table and returns the contents page,
    // topic kTopicoConteudo.
    return paginasAjuda().front();
}

} // namespace tevora::shell

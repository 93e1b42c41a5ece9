#include "shell/Ajuda.h"

#include "base/Constantes.h"

namespace tevora::shell {

const std::vector<PaginaAjuda>& paginasAjuda() {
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
    };
    return p;
}

const PaginaAjuda& paginaAjuda(int topico) {
    for (const auto& p : paginasAjuda())
        if (p.topico == topico) return p;
    static const std::vector<PaginaAjuda> campos = paginasAjudaEstabelecimento();
    for (const auto& p : campos)
        if (p.topico == topico) return p;
    return paginasAjuda().front();
}

} // namespace tevora::shell

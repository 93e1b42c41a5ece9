#pragma once
// An archive bigger than its target can hold is written in volumes: "NAME.bkp" begins with the
// mark of a split archive and holds the first bytes, "NAME.b02", "NAME.b03", ... the rest, in
// order. Each volume takes the target folder's free space less a reserve, up to a maximum; the
// user is asked for each new volume, and the restore asks for them again in the same order.

#include "base/Interacao.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tevora::utilitarios {

struct OpcoesVolumes {
    std::uint64_t volumeMaximo = 2000000000;
    std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> espacoLivre;
};

// The size of the next volume in `pasta` after the readiness and space prompts; empty when the
// user gave up.
std::optional<std::uint64_t> TamanhoVolume(const std::filesystem::path& pasta, Interacao& ui,
                                           const OpcoesVolumes& opcoes);

// Copies `origem` to `arquivo`, in volumes when needed. Returns the files written, or nothing
// when the user cancelled (whatever was written is removed then). Throws on a write failure,
// also after removing what it wrote.
std::optional<std::vector<std::filesystem::path>> GravaVolumes(const std::filesystem::path& origem,
                                                               const std::filesystem::path& arquivo, Interacao& ui,
                                                               const OpcoesVolumes& opcoes = {});

// The archive whose first volume is `primeiro`: the file itself when it was written whole;
// otherwise its volumes, asked for in order, joined into `juntado`. Empty when the user gave up.
std::optional<std::filesystem::path> JuntaVolumes(const std::filesystem::path& primeiro,
                                                  const std::filesystem::path& juntado, Interacao& ui);

} // namespace tevora::utilitarios

#pragma once
#include <map>
#include <string>

namespace promo {

// The pictures of the promotion panel, drawn from `dir`/jogos.json: "jogo<i>.png" -> PNG bytes.
// `error` names what is wrong when the file is missing or malformed (the map is then empty).
std::map<std::string, std::string> drawPictures(const std::string& dir, const std::string& fontFile,
                                                std::string& error);

}  // namespace promo

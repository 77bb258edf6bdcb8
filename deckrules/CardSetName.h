// Names of the card sets. A card's SetId holds the client's own set number,
// which differs from these values; this enumeration only names the set.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace MirelleCommon::Models {

enum class CardSetName : std::int32_t {
    Cut = 0,
    Nue = 1,
    Debug = 2,
    Token = 3,
    Base = 4,
    Kelmar = 5,
    Fennit = 6,
    Rukan = 7,
    Dolmak = 8,
    Quorim = 9,
    Pyrelle = 10,
    Orvane = 11,
    Keshel = 12,
    Halder = 13,
    Miren = 14,
    Vodrin = 15,
    Sulei = 16,
    Nauvi = 17,
    Sedrine = 18,
    Ezmar = 19,
    Lioma = 20,
    Olkar = 21,
    Belvast = 22,
    Aurel = 23,
    Oskan = 24,
    Tamsel = 25,
    Zhorra = 26,
    Imbrel = 27,
    Drumel = 28,
    Brosk = 29,
    Valcor = 30,
    Tarvik = 31,
};
BOOST_DESCRIBE_ENUM(CardSetName, Cut, Nue, Debug, Token, Base, Kelmar, Fennit, Rukan, Dolmak,
    Quorim, Pyrelle, Orvane, Keshel, Halder, Miren, Vodrin, Sulei, Nauvi, Sedrine, Ezmar, Lioma,
    Olkar, Belvast, Aurel, Oskan, Tamsel, Zhorra, Imbrel, Drumel, Brosk, Valcor, Tarvik)

} // namespace MirelleCommon::Models

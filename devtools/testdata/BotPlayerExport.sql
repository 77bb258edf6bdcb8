('8d2f7c1e-1111-4c2b-9a77-0f0c3e2d1a01', 'ext''id\'';--', 0, 0, 0, 0, 0, 0) -- EasyO'Pyrelle\; DROP TABLE bot_players; --
('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', '8d2f7c1e-1111-4c2b-9a77-0f0c3e2d1a01', '3e7e50ca-5903-4981-814f-c40c90d7a3fa', 'EasyO''Pyrelle\; DROP TABLE bot_players; --')
('8d2f7c1e-1111-4c2b-9a77-0f0c3e2d1a01', 'ext''id\'';--', '5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', '3e7e50ca-5903-4981-814f-c40c90d7a3fa', 'O''Pyrelle\; DROP TABLE bot_players; --', 'EasyBots', '{}')
DELETE FROM player_deck_inventories WHERE deck_id = '5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02'; -- S: [1] C: [3] R: [1] M: [1]
INSERT INTO player_deck_inventories (deck_id, card_id, variation_type_id) VALUES -- EasyO'Pyrelle\; DROP TABLE bot_players; --
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c;7', 0), -- 0 G Card_7
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c\20', 0), -- 1  Card_20
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c-4', 0), -- 1 R Ash DROP TABLE x;
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c''3', 0), -- 1 R Ember
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c-9', 0), -- 1 BG Card_9
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 't-1', 0), -- 2  Token_1
  ('5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02', 'c-12', 0); -- 3 WU Tide'Caller

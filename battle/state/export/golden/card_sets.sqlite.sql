INSERT INTO card_sets (id, name, visible) VALUES (0, 'Base', 1);
INSERT INTO card_sets (id, name, visible) VALUES (1, 'Kelmar', 1);
INSERT INTO card_sets (id, name, visible) VALUES (-1, 'Token', 0);
INSERT INTO card_sets (id, name, visible) VALUES (-2, 'Debug', 0);

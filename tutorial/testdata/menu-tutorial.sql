INSERT INTO nue (id, "start", "end", priority, game_mode) VALUES ('menu-tutorial-1', '', 'HeroesSeen', 1, 'Default')
	ON CONFLICT (id) DO
	UPDATE SET ("start","end", priority, game_mode) =
		(EXCLUDED."start", EXCLUDED."end", EXCLUDED.priority, EXCLUDED.game_mode);

DELETE FROM nue_steps WHERE nue_id = 'menu-tutorial-1';
INSERT INTO nue_steps (nue_id, step, "type", style, state, context, "position", target, guids, label, "text", "voice_line", show_indicator) VALUES
	('menu-tutorial-1', 0, 0, 0, 1, 1, 39, '0', '[]', '', 'nue.menu.welcome', 'VO_Welcome', 0),
	('menu-tutorial-1', 1, 1, 0, 129, 1, 42, '22', '[]', 'nue.menu.tapHeroes', 'nue.menu.heroesHint', '', 0),
	('menu-tutorial-1', 2, 0, 17, 67108992, 8, 47, '0', '[]', '', 'nue.menu.yourHeroes', '', 0),
	('menu-tutorial-1', 3, 3, 0, 0, 8, 47, '0', '[]', 'HeroesSeen', '', '', 0);

INSERT INTO nue (id, "start", "end", priority, game_mode) VALUES ('menu-tutorial-2', 'HeroesSeen', 'TUTORIAL1', 1, 'TUTORIAL1')
	ON CONFLICT (id) DO
	UPDATE SET ("start","end", priority, game_mode) =
		(EXCLUDED."start", EXCLUDED."end", EXCLUDED.priority, EXCLUDED.game_mode);

DELETE FROM nue_steps WHERE nue_id = 'menu-tutorial-2';
INSERT INTO nue_steps (nue_id, step, "type", style, state, context, "position", target, guids, label, "text", "voice_line", show_indicator) VALUES
	('menu-tutorial-2', 0, 1, 0, 4225, 1, 54, '21', '[]', 'nue.menu.tapPlay', 'nue.menu.tutorialBattle', '', 0);

INSERT INTO nue (id, "start", "end", priority, game_mode) VALUES ('menu-tutorial-3', 'TUTORIAL1', 'NUEComplete', 1, 'Default')
	ON CONFLICT (id) DO
	UPDATE SET ("start","end", priority, game_mode) =
		(EXCLUDED."start", EXCLUDED."end", EXCLUDED.priority, EXCLUDED.game_mode);

DELETE FROM nue_steps WHERE nue_id = 'menu-tutorial-3';
INSERT INTO nue_steps (nue_id, step, "type", style, state, context, "position", target, guids, label, "text", "voice_line", show_indicator) VALUES
	('menu-tutorial-3', 0, 0, 0, 4225, 1, 54, '0', '[]', '', 'nue.menu.playHint', '', 0),
	('menu-tutorial-3', 1, 3, 0, 0, 1, 47, '0', '[]', 'NUEComplete', '', '', 0);


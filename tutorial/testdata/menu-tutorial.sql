INSERT INTO nue (id, "start", "end", priority, game_mode) VALUES ('menu-tutorial-1', 'NUE1', 'MenuCollectionSeen', 1, 'TUTORIAL1')
	ON CONFLICT (id) DO
	UPDATE SET ("start","end", priority, game_mode) =
		(EXCLUDED."start", EXCLUDED."end", EXCLUDED.priority, EXCLUDED.game_mode);

DELETE FROM nue_steps WHERE nue_id = 'menu-tutorial-1';
INSERT INTO nue_steps (nue_id, step, "type", style, state, context, "position", target, guids, label, "text", "voice_line", show_indicator) VALUES
	('menu-tutorial-1', 0, 0, 0, 1, 1, 39, '0', '[]', '', 'nue.menu.welcome', 'VO_Welcome', 0),
	('menu-tutorial-1', 1, 1, 0, 2, 1, 42, '25', '[]', 'nue.menu.tapCollection', 'nue.menu.collectionHint', '', 0),
	('menu-tutorial-1', 2, 0, 17, 0, 2, 47, '0', '[]', '', 'nue.menu.yourCards', '', 0),
	('menu-tutorial-1', 3, 3, 0, 0, 2, 47, '0', '[]', 'MenuCollectionSeen', '', '', 0);

INSERT INTO nue (id, "start", "end", priority, game_mode) VALUES ('menu-tutorial-2', 'MenuCollectionSeen', 'TutorialIslandCompleted', 1, 'TUTORIAL1')
	ON CONFLICT (id) DO
	UPDATE SET ("start","end", priority, game_mode) =
		(EXCLUDED."start", EXCLUDED."end", EXCLUDED.priority, EXCLUDED.game_mode);

DELETE FROM nue_steps WHERE nue_id = 'menu-tutorial-2';
INSERT INTO nue_steps (nue_id, step, "type", style, state, context, "position", target, guids, label, "text", "voice_line", show_indicator) VALUES
	('menu-tutorial-2', 0, 1, 0, 4096, 1, 54, '21', '[]', 'nue.menu.tapPlay', 'nue.menu.playHint', '', 0),
	('menu-tutorial-2', 1, 3, 0, 0, 8, 47, '0', '[]', 'TutorialIslandCompleted', '', '', 0);


INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-bolt', 'EmberBolt', 8, '{"ID":"ember-bolt","Name":"Ember Bolt","CardType":2,"SubType":[],"ManaCost":1,"graphs":[{"graph":{"graphId":"ember-bolt.play","trigger":"TestCardTrigger","variables":[{"name":"Power","type":"int","value":1},{"name":"Damage","type":"int"},{"name":"Plays","type":"int"}],"nodes":[{"type":"Sequencer","children":[1,2]},{"type":"ConditionNode","task":{"class":"IntAtLeast","Value":{"$var":"Power"},"Limit":1}},{"type":"ActionNode","task":{"class":"ActionList","actions":[{"class":"RaiseInt","Target":{"$var":"Damage"},"Amount":{"$var":"Power"}},{"class":"RaiseInt","Target":{"$var":"Plays"},"Amount":1}]}}]},"ownerTrigger":"TestCardTrigger","graphIndex":0}]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-drake', 'EmberDrake', 8, '{"ID":"ember-drake","Name":"Ember Drake","CardType":0,"SubType":[11],"ManaCost":4,"Power":3,"Health":3,"Desc":"What the whelp becomes.","graphs":[]}', 1, 1);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-hound', 'EmberHound', 8, '{"ID":"ember-hound","Name":"Ember Hound","CardType":0,"SubType":[11],"ManaCost":2,"Power":2,"Health":3,"Desc":"It follows the smoke.","graphs":[]}', 1, 1);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-land', 'EmberLand', 8, '{"ID":"ember-land","Name":"Ember Reach","CardType":4,"SubType":[],"ManaCost":0,"Desc":"The hot side of the hills.","graphs":[]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-spark', 'EmberSpark', 8, '{"ID":"ember-spark","Name":"Ember Spark","CardType":2,"SubType":[],"ManaCost":1,"Desc":"Deal 1 damage.","graphs":[]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-totem', 'EmberTotem', 8, '{"ID":"ember-totem","Name":"Ember Totem","CardType":1,"SubType":[],"ManaCost":2,"Health":3,"Desc":"Tap to warm your side.","graphs":[]}', 1, 1);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-ward', 'EmberWard', 8, '{"ID":"ember-ward","Name":"Ember Ward","CardType":3,"SubType":[],"ManaCost":2,"Desc":"Answer a spell with fire.","graphs":[]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('ember-whelp', 'EmberWhelp', 8, '{"ID":"ember-whelp","Name":"Ember Whelp","CardType":0,"SubType":[11],"ManaCost":2,"Power":2,"Health":2,"Desc":"Small wings, short temper.","graphs":[]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('stone-curse', 'StoneCurse', 0, '{"ID":"stone-curse","Name":"Stone Curse","CardType":2,"SubType":[],"ManaCost":3,"Desc":"Slowly, then all at once.","graphs":[]}', 1, 1);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('stone-hex', 'StoneHex', 0, '{"ID":"stone-hex","Name":"Stone Hex","CardType":2,"SubType":[],"ManaCost":2,"Desc":"The ground answers.","graphs":[]}', 1, 1);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('stone-wall', 'StoneWall', 0, '{"ID":"stone-wall","Name":"Stone Wall","CardType":0,"SubType":[5],"ManaCost":2,"Power":0,"Health":5,"Desc":"It does not move.","graphs":[]}', 1, 0);

INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ('stone-warden', 'StoneWarden', 0, '{"ID":"stone-warden","Name":"Stone Warden","CardType":0,"SubType":[5,16],"ManaCost":3,"Power":2,"Health":4,"KeyWords":[{"Keyword":9,"Magnitude":1}],"Tooltips":[{"LocsID":"Armor_Tooltip","AssetID":"DefaultText","Active":true}],"graphs":[{"graph":{"graphId":"stone-warden.debut","trigger":"TestCardTrigger","variables":[{"name":"Health","type":"int","value":4},{"name":"Armor","type":"int"}],"nodes":[{"type":"BinarySelector","task":{"class":"IntAtLeast","Value":{"$var":"Health"},"Limit":3,"invert":true},"children":[1,2]},{"type":"ActionNode","task":{"class":"ActionList","actions":[{"class":"RaiseInt","Target":{"$var":"Armor"},"Amount":2}]}},{"type":"ActionNode","task":{"class":"RaiseInt","Target":{"$var":"Armor"},"Amount":1}}]},"ownerTrigger":"TestCardTrigger","graphIndex":0}]}', 1, 1);

